/*
 * Keeps a single trail of the player in file statics, shared by all callers, and uses it to give a
 * chaser a way to follow and to find where a unit can be put. Registrar feeds the ring and Ponto
 * reads it, counting back from the newest point. AcharLugar walks the trail backwards, then throws
 * random places around the player, and hands each candidate to Serve. It clears the tallies, Serve
 * adds to them, and a failed search turns them into UltimaRecusa.
 */
#include "game/police/pursuit/RastroDoJogador.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"

namespace ZavivuvAzuv {
namespace {

/// The road area of the police mesh, where units may be placed.
constexpr AreaMask k_AreaDaRua = 1;

Static<std::array<Vec3, RastroDoJogador::k_Max>> s_Pontos;
Static<int> s_Inicio;
Static<int> s_Qtd;
Static<RastroDoJogador::Contagem> s_Contagem;
Static<std::array<Ref<Collider>, 8>> s_Colisores;

Vec3 Horizontal(Vec3 v) {
    return v.flat();
}

} // namespace

// s_Inicio is the oldest slot and s_Qtd the count, so the next free slot is their sum modulo
// k_Max. A step under 4 m from the newest point is dropped, which keeps a standing player from
// filling the ring.
void RastroDoJogador::Registrar(Vec3 p) {
    if (*s_Qtd > 0) {
        const float d2 = (p - Ponto(0)).lengthSquared();
        // Squared metres, so more than 60 m. Only the count drops; p then becomes the first point
        // of the new trail.
        if (d2 > 3600) {
            // He jumped: a teleport or a respawn starts the trail again.
            *s_Qtd = 0;
        } else if (d2 < k_Passo * k_Passo) {
            return;
        }
    }
    if (*s_Qtd < k_Max) {
        (*s_Pontos)[size_t((*s_Inicio + *s_Qtd) % k_Max)] = p;
        ++*s_Qtd;
    } else {
        (*s_Pontos)[size_t(*s_Inicio)] = p;
        *s_Inicio = (*s_Inicio + 1) % k_Max;
    }
}

void RastroDoJogador::Limpar() {
    *s_Qtd = 0;
}

int RastroDoJogador::Quantidade() {
    return *s_Qtd;
}

// With s_Inicio at 10 and a full ring, the newest point is (10 + 160 - 1 - 0 + 160) % 160 = slot
// 9, just before the oldest.
Vec3 RastroDoJogador::Ponto(int iDoFim) {
    return (*s_Pontos)[size_t((*s_Inicio + *s_Qtd - 1 - iDoFim + k_Max) % k_Max)];
}

int RastroDoJogador::CopiarDesde(Vec3 de, float raioJuncao, std::span<Vec3> saida, int inicio, float& comprimento,
                                 bool exigirNavMesh) {
    comprimento = 0;
    if (*s_Qtd <= 2) return 0;
    // Heights count three tenths, so that a bridge above the trail does not join it.
    int juncao = -1;
    float melhor = raioJuncao * raioJuncao;
    for (int a = *s_Qtd - 1; a >= 0; --a) {
        const Vec3 d = Ponto(a) - de;
        const float peso = d.x * d.x + (0.3f * d.y) * (0.3f * d.y) + d.z * d.z;
        // The walk runs from oldest to newest and a tie replaces the earlier pick, so of two
        // equally near points the newer wins. A point exactly at raioJuncao does not join, since
        // nothing is picked yet.
        if (peso < melhor || (peso == melhor && juncao >= 0)) {
            melhor = peso;
            juncao = a;
        }
    }
    if (juncao < 0) return 0;

    int escritos = 0;
    // The join itself is left out unless it is the newest point, which is then the one point
    // written. A full saida ends the copy short of the newest point.
    for (int k = math::max(juncao - 1, 0); k >= 0; --k) {
        const int i = inicio + escritos;
        if (i < 0 || i >= int(saida.size())) break;
        saida[size_t(i)] = Ponto(k);
        // Samples written points 0, 4, 8 and so on; one miss refuses the whole trail with
        // comprimento still 0, though saida has been written to.
        if (exigirNavMesh && escritos % 4 == 0 &&
            !Navigation::nearestPoint(saida[size_t(i)], 2.5f, Navigation::kAllAreas))
            return 0;
        ++escritos;
    }
    if (escritos == 0) return 0;
    Vec3 anterior = de;
    for (int j = 0; j < escritos; ++j) {
        const Vec3 p = saida[size_t(inicio + j)];
        comprimento += distance(anterior, p);
        anterior = p;
    }
    return escritos;
}

// Stops at the first refusal, so a candidate adds to one refusal tally at most. On refusal pos is
// zero, but rot may already be turned, so callers must go by the return value.
bool RastroDoJogador::Serve(const Camera* cam, LayerMask mascara, const SceneObject* ignorar, bool exigirForaDaTela,
                            Vec3& pos, Quat& rot, Vec3 p, Vec3 frente) {
    pos = Vec3::zero();
    rot = Quat::identity();
    Contagem& c = *s_Contagem;
    ++c.Testados;
    const std::optional<NavHit> malha = Navigation::nearestPoint(p, 4, Navigation::kAllAreas);
    if (!malha) {
        ++c.SemNavMesh;
        return false;
    }
    const std::optional<RayHit> chao =
        Physics::raycast(malha->position + Vec3::up() * 3, Vec3::down(), 8, mascara, Triggers::Ignore);
    const Vec3 solo = chao ? chao->point : malha->position;

    if (exigirForaDaTela && cam && CameraDaViatura::NaTela(cam, solo + Vec3::up(), 0.15f, 250)) {
        ++c.NaTela;
        return false;
    }
    const Transform* ignorado = ignorar ? ignorar->transform().get() : nullptr;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas()) {
        if (!unidade || unidade->transform().get() == ignorado) continue;
        if (distance(unidade->transform()->position(), solo) <= 15) {
            ++c.ViaturaPerto;
            return false;
        }
    }
    rot = Quat::look(frente, Vec3::up());
    // Centred 1.3 m up, the box stays clear of level ground, so the road itself does not count as
    // an occupant.
    const Probe caixa = Probe::box(solo + Vec3::up() * 1.3f, {1.4f, 0.8f, 3.2f}, rot);
    const int quantos = Physics::overlap(caixa, *s_Colisores, mascara, Triggers::Ignore);
    for (int i = 0; i < quantos; ++i) {
        const Ref<Collider>& colisor = (*s_Colisores)[size_t(i)];
        if (!colisor || (ignorado && colisor->transform()->isChildOf(ignorado))) continue;
        ++c.Ocupado;
        UltimoOcupante.assign(colisor->object()->name());
        return false;
    }
    pos = solo + Vec3::up() * 0.6f;
    return true;
}

bool RastroDoJogador::AcharLugar(Vec3 jogador, float dMin, float dMax, LayerMask mascara, const SceneObject* ignorar,
                                 Vec3& pos, Quat& rot, Vec3& rumo) {
    pos = Vec3::zero();
    rot = Quat::identity();
    rumo = Vec3::forward();
    *s_Contagem = {};
    const Ref<Camera> cam = CameraDaViatura::DaTela();
    const int n = *s_Qtd;

    // Back along his own path first: a unit placed there comes on behind him, the way he came.
    if (n > 2) {
        // Measured along the trail, not straight: for a player on the newest point and 4 m steps,
        // a dMin of 40 first tests k = 10. It only grows, so passing dMax ends the walk.
        float caminho = distance(jogador, Ponto(0));
        for (int k = 1; k < n; ++k) {
            caminho += distance(Ponto(k - 1), Ponto(k));
            if (caminho < dMin) continue;
            if (caminho > dMax) break;
            const Vec3 para = Horizontal(Ponto(math::max(0, k - 3)) - Ponto(k));
            if (para.length() < 1) continue;
            if (Serve(cam.get(), mascara, ignorar, true, pos, rot, Ponto(k), para.normalized())) {
                rumo = para.normalized();
                return true;
            }
        }
    }

    Vec3 rumoDele;
    // His heading is taken from up to six points back. With 1 m or less of level movement it stays
    // zero and all 30 throws go anywhere around him.
    if (n > 3) {
        const Vec3 desloc = Horizontal(Ponto(0) - Ponto(math::min(n - 1, 6)));
        if (desloc.length() > 1) rumoDele = desloc.normalized();
    }
    const bool temRumo = rumoDele != Vec3::zero();
    for (int i = 0; i < 30; ++i) {
        // Mostly behind him, within 65 degrees of straight back; then anywhere around.
        const Vec3 direcao = i < 20 && temRumo
                                 ? Quat::angleAxis(Random::range(115.0f, 245.0f), Vec3::up()) * rumoDele
                                 : Quat::angleAxis(Random::range(0.0f, 360.0f), Vec3::up()) * Vec3::forward();
        const float d = Random::range(dMin, dMax);
        const std::optional<NavHit> ponto = Navigation::nearestPoint(jogador + direcao * d, 12, k_AreaDaRua);
        if (!ponto) continue;
        const Vec3 w = Horizontal(jogador - ponto->position);
        if (w.length() < 1) continue;
        // The last ten throws may be in view when more than 70 m from the player; nearer ones must
        // still be off screen.
        const bool foraDaTela = !(i >= 20 && distance(ponto->position, jogador) > 70);
        if (Serve(cam.get(), mascara, ignorar, foraDaTela, pos, rot, ponto->position, w.normalized())) {
            rumo = w.normalized();
            return true;
        }
    }

    const Contagem& c = *s_Contagem;
    *UltimaRecusa = fmt::format("rastro={} testados={} semNavMesh={} naTela={} viaturaPerto={} ocupado={} ({})", n,
                                c.Testados, c.SemNavMesh, c.NaTela, c.ViaturaPerto, c.Ocupado, *UltimoOcupante);
    return false;
}

RastroDoJogador::Contagem RastroDoJogador::UltimaBusca() {
    return *s_Contagem;
}

void RastroDoJogador::Zerar() {
    *s_Inicio = 0;
    *s_Qtd = 0;
}

} // namespace ZavivuvAzuv
