/*
 * Turns ray casts, overlaps and sphere sweeps into simple answers about ground, room, clearance
 * and visibility, and combines them in two searches, AcharPontoAoLado and AcharPontoEscondido.
 * Hits land in shared member buffers, so each result is read before the next query that uses the
 * same buffer. Layer masks are looked up by name on first use and cached until ZerarMascaras.
 * Triggers are ignored throughout, and most distances are horizontal.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/ParceiroDoJogador.h"

// The partner is placed, moved and sent walking by scene queries: ground under a point, room to stand, a clear line,
// and whether the camera sees a point, since he only appears, vanishes or jumps where the player cannot see it.

namespace KelsaParceiro {

namespace {

constexpr LayerMask kSemIgnorar = ~Layers::bit(2);
// Ground rays leave out layer 3 as well as layer 2, while tests using kSemIgnorar still see layer
// 3.
constexpr LayerMask kChao = ~(Layers::bit(2) | Layers::bit(3));

// -1 in the cache means not looked up yet. If none of the names exists the mask would be 0 and
// match nothing, so seNada is stored instead.
LayerMask Mascara(Static<int32_t>& cache, std::initializer_list<std::string_view> nomes, LayerMask seNada) {
    if (*cache == -1) {
        const LayerMask m = Layers::mask(nomes);
        cache = static_cast<int32_t>(m == 0 ? seNada : m);
    }
    return static_cast<LayerMask>(*cache);
}

// True for the root itself and anything under it. A null root gives false, so callers can pass a
// missing player or partner and simply exclude nothing.
bool Abaixo(const Ref<Collider>& c, const Ref<Transform>& raiz) {
    return raiz && c && c->transform() && (c->transform() == raiz || c->transform()->isChildOf(raiz.get()));
}

// Unlike the function of the same name in Recados.cpp, this gives 0 rather than NaN for coinciding
// points, so the result can go into a Ponto unchecked.
float RumoPara(Vec3 de, Vec3 para) {
    const Vec3 d = (para - de).flat();
    return d.lengthSquared() < 1e-8f ? 0.0f : std::atan2(d.x, d.z) * math::kRadToDeg;
}

} // namespace

// Horizontal length; height is dropped, so (3, 10, 4) gives 5.
float ParceiroDoJogador::Plano(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Returns a unit vector in every case: a horizontal part of 1 cm or less is too short to normalise
// and becomes world forward.
Vec3 ParceiroDoJogador::PlanoOuFrente(Vec3 v) {
    const Vec3 f = v.flat();
    return f.lengthSquared() <= 0.0001f ? Vec3::forward() : f.normalized();
}

LayerMask ParceiroDoJogador::Obstaculos() {
    return Mascara(s_Obstaculos,
                   {"Default", "BikeSolid", "Vekt_Vehicle", "Vekt_Obstacle", "Qzt_TrafficVehicle", "TrafegoVeiculo"},
                   kSemIgnorar);
}

LayerMask ParceiroDoJogador::ObstaculosDaMoto() {
    if (*s_ObstaculosDaMoto == -1) s_ObstaculosDaMoto = static_cast<int32_t>(Obstaculos() | Layers::mask({"Poste"}));
    return static_cast<LayerMask>(*s_ObstaculosDaMoto);
}

LayerMask ParceiroDoJogador::ParedesEPostes() {
    return Mascara(s_ParedesEPostes, {"Default", "Poste"}, kSemIgnorar);
}

LayerMask ParceiroDoJogador::Oclusores() {
    return Mascara(s_Oclusores, {"Default"}, kSemIgnorar);
}

// The four are reset together because ObstaculosDaMoto is built from Obstaculos and would
// otherwise keep the old layers.
void ParceiroDoJogador::ZerarMascaras() {
    s_Oclusores = -1;
    s_Obstaculos = -1;
    s_ObstaculosDaMoto = -1;
    s_ParedesEPostes = -1;
}

// Replaces the height of p with that of the ground. The ray starts 1 m above and is 3 m long, so
// for a height of 10 it finds ground between 11 and 8; with none there, seNada is used. Hits are
// compared by distance, with no reliance on their order.
Vec3 ParceiroDoJogador::Chao(Vec3 p, float seNada) {
    const int n = Physics::raycastAll(p + Vec3::up(), Vec3::down(), m_Toques, 3, kChao, Triggers::Ignore);
    float melhor = std::numeric_limits<float>::infinity();
    float altura = seNada;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[size_t(i)];
        // Vehicles and people move: never ground.
        if (h.body || !h.collider || h.collider->body()) continue;
        if (h.distance < melhor) {
            melhor = h.distance;
            altura = h.point.y;
        }
    }
    return {p.x, altura, p.z};
}

// Looks from 3.5 m above referencia to 4.5 m below and skips slopes steeper than about 37 degrees
// (normal.y under 0.8). The first surface from above is chosen before its height is tested, so a
// flat roof 3.2 m up hides the floor below and the answer is false. On false, chao may still have
// changed.
bool ParceiroDoJogador::ChaoAndavel(Vec3 p, float referencia, Vec3& chao) {
    chao = p;
    const int n =
        Physics::raycastAll({p.x, referencia + 3.5f, p.z}, Vec3::down(), m_Toques, 8, kChao, Triggers::Ignore);
    float melhor = std::numeric_limits<float>::infinity();
    bool achou = false;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[size_t(i)];
        if (h.body || !h.collider || h.collider->body() || h.normal.y < 0.8f) continue;
        if (h.distance < melhor) {
            melhor = h.distance;
            chao = h.point;
            achou = true;
        }
    }
    return achou && std::abs(chao.y - referencia) < 3;
}

// Room for a standing person. The capsule starts 0.45 m up so that the floor does not count as an
// obstacle. The player and the partner do count here, unlike in LivreParaFicar.
bool ParceiroDoJogador::LugarLivre(Vec3 p) {
    return !Physics::overlapsAny(Probe::capsule(p + Vec3::up() * 0.45f, p + Vec3::up() * 1.6f, 0.3f), kSemIgnorar,
                                 Triggers::Ignore);
}

// As LugarLivre, but slightly narrower, limited to obstacle layers, and ignoring the player and
// the partner himself, so the spot he already occupies does not look taken.
bool ParceiroDoJogador::LivreParaFicar(Vec3 p) {
    const int n = Physics::overlap(Probe::capsule(p + Vec3::up() * 0.45f, p + Vec3::up() * 1.6f, 0.25f), m_Encostos,
                                   Obstaculos(), Triggers::Ignore);
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const Ref<Transform> eu = m_P ? m_P->transform() : nullptr;
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& c = m_Encostos[size_t(i)];
        if (c && !Abaixo(c, jogador) && !Abaixo(c, eu)) return false;
    }
    return true;
}

bool ParceiroDoJogador::LivreDoLadoDaMoto(Vec3 p, const Moto& moto) {
    const int n = Physics::overlap(Probe::capsule(p + Vec3::up() * 0.45f, p + Vec3::up() * 1.6f, 0.25f), m_Encostos,
                                   Obstaculos(), Triggers::Ignore);
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const Ref<RigidBody> corpo =
        moto && moto->Controlador() ? moto->Controlador()->bikeReferences.BikeRb : Ref<RigidBody>();
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& c = m_Encostos[size_t(i)];
        // The bike is recognised by its rigid body as well as by its hierarchy, so colliders
        // attached to that body are skipped even when they are not under the bike's transform.
        if (!c || (corpo && c->body() == corpo) || (moto && Abaixo(c, moto->transform())) || Abaixo(c, jogador))
            continue;
        return false;
    }
    return true;
}

// Casts at 0.5 and 1.1 m so that both low and waist-high obstacles count, and in both directions
// so that something hit from only one side still blocks.
bool ParceiroDoJogador::CaminhoLivre(Vec3 a, Vec3 b) {
    for (const float altura : {0.5f, 1.1f}) {
        const Vec3 de = a + Vec3::up() * altura, para = b + Vec3::up() * altura;
        if (Physics::raycastBetween(de, para, Obstaculos(), Triggers::Ignore) ||
            Physics::raycastBetween(para, de, Obstaculos(), Triggers::Ignore))
            return false;
    }
    return true;
}

// Tests one point 1.1 m above p. The view is widened by 0.15 on each side, so something just off
// screen at x = 1.1 still counts as seen; beyond 140 m or behind an occluder it does not. Without
// a camera nothing is visible.
bool ParceiroDoJogador::Visivel(Vec3 p) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return false;
    const Vec3 q = p + Vec3::up() * 1.1f;
    const Vec3 v = camera->worldToViewport(q);
    if (v.z <= 0 || v.z > 140 || v.x < -0.15f || v.x > 1.15f || v.y < -0.15f || v.y > 1.15f) return false;
    return !Physics::raycastBetween(camera->transform()->position(), q, Oclusores(), Triggers::Ignore);
}

// The box is centred 0.8 m up, which keeps the floor out of it, and its long side follows the
// forward direction of giro.
bool ParceiroDoJogador::CabeAMoto(Vec3 chao, Quat giro) {
    return !Physics::overlapsAny(Probe::box(chao + Vec3::up() * 0.8f, {0.45f, 0.6f, 1.15f}, giro), kSemIgnorar,
                                 Triggers::Ignore);
}

// Distance a sphere can travel before meeting a wall or post, at most alcance. Surfaces with
// normal.y above 0.6 are treated as ground, and hits at distance 0, where it already overlaps at
// the start, are skipped: with a reach of 10 and hits at 0, 4 and 7 the result is 4.
float ParceiroDoJogador::Livre(Vec3 de, Vec3 direcao, float alcance, float raio) {
    const int n = Physics::sweepAll(Probe::sphere(de, raio), direcao, m_BatidasDaFuga, alcance, ParedesEPostes(),
                                    Triggers::Ignore);
    float livre = alcance;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_BatidasDaFuga[size_t(i)];
        if (!h.collider || h.normal.y > 0.6f || h.distance <= 0) continue;
        livre = std::min(livre, h.distance);
    }
    return livre;
}

// Allows 5 cm of slack: over 6 m a free length of 5.97 passes and 5.9 does not. Points closer than
// 5 cm count as clear, since they give no useful direction to sweep.
bool ParceiroDoJogador::LivreEntre(Vec3 a, Vec3 b, float raio) {
    const float d = Plano(b - a);
    if (d < 0.05f) return true;
    return Livre(a + Vec3::up() * 0.7f, (b - a).flat().normalized(), d, raio) >= d - 0.05f;
}

ParceiroDoJogador::Ponto ParceiroDoJogador::AcharPontoAoLado(const Situacao_& jogador) {
    // The facing falls back from the player's Frente to the character's forward and then to world
    // forward, so it can be normalised.
    Vec3 f = jogador.Frente.flat();
    if (f.lengthSquared() < 0.0001f && jogador.Personagem) f = jogador.Personagem->transform()->forward().flat();
    if (f.lengthSquared() < 0.0001f) f = Vec3::forward();
    f = f.normalized();
    const Vec3 direita = cross(Vec3::up(), f).normalized();
    // Order of preference: right, left, the two rear diagonals, behind, then front right. Straight
    // ahead is not tried, which keeps him out of the player's way.
    const Vec3 candidatos[] = {
        direita, -direita, (direita - f).normalized(), (-direita - f).normalized(), -f, (direita + f).normalized()};
    const Vec3 j = jogador.Posicao;
    for (const Vec3& lado : candidatos) {
        Vec3 chao;
        if (!ChaoAndavel(j + lado * 1.3f, j.y, chao) || std::abs(chao.y - j.y) > 0.6f) continue;
        if (!LugarLivre(chao) || !CaminhoLivre(j, chao)) continue;
        // He faces the same way as the player, not towards them.
        return {true, chao, std::atan2(f.x, f.z) * math::kRadToDeg};
    }
    return {false, j, 0};
}

ParceiroDoJogador::Ponto ParceiroDoJogador::AcharPontoEscondido(const Situacao_& jogador, float minimo, float maximo) {
    const Vec3 j = jogador.Posicao;
    // Walks the trail from its newest point backwards, with c as the length of the path rather
    // than the straight distance. With points 4 m apart, the newest 1 m away and a minimo of 10, c
    // runs 1, 5, 9, 13 and the fourth is the first considered. As c cannot shrink, passing maximo
    // ends the search.
    if (m_Rastro.size() >= 2) {
        float c = Plano(j - m_Rastro.back());
        for (int i = int(m_Rastro.size()) - 1; i >= 0; --i) {
            if (i < int(m_Rastro.size()) - 1) c += Plano(m_Rastro[size_t(i) + 1] - m_Rastro[size_t(i)]);
            if (c < minimo) continue;
            if (c > maximo) break;
            const Vec3 p = m_Rastro[size_t(i)];
            if (std::abs(p.y - j.y) > 3 || Visivel(p) || !LugarLivre(p)) continue;
            // Facing the next trail point, he appears to be coming along the way the player went.
            const Vec3 seguinte = i + 1 < int(m_Rastro.size()) ? m_Rastro[size_t(i) + 1] : j;
            return {true, p, RumoPara(p, seguinte)};
        }
    }
    // The search below starts at 14 m, so a request for somewhere nearer than 9 m is answered from
    // the trail alone.
    if (minimo < 9) return {false, j, 0};
    Vec3 atras;
    if (const Ref<Camera> camera = Camera::main())
        atras = -camera->transform()->forward().flat();
    else
        atras = -jogador.Frente.flat();
    // A camera looking straight down has no horizontal direction, so world back is used.
    atras = atras.lengthSquared() < 1e-6f ? Vec3::back() : atras.normalized();
    // Nearest distance first, and at each one from straight behind outwards to 90 degrees on
    // either side, where the camera is less and less likely to miss him.
    for (const float distancia : {14.0f, 18.0f, 24.0f})
        for (const float angulo : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
            Vec3 chao;
            const Vec3 candidato = j + Quat::angleAxis(angulo, Vec3::up()) * atras * distancia;
            if (!ChaoAndavel(candidato, j.y, chao) || Visivel(chao) || !LugarLivre(chao)) continue;
            return {true, chao, RumoPara(chao, j)};
        }
    return {false, j, 0};
}

} // namespace KelsaParceiro
