// Where the parcel van is put when a route starts at the job point.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"

namespace KelsaEncomendas {
namespace {

// Every query sees every layer and no trigger, into buffers made once.
constexpr LayerMask k_Tudo = Layers::kAll;
// Cabe reads this right after its overlap query. A count that reaches 64 may mean some colliders
// were left out, so Cabe treats a full buffer as occupied instead of trusting a partial list.
Static<std::array<Ref<Collider>, 64>> s_Ocupantes;
// Shared by the rays of Raios and the sweep in Saida, so each query overwrites the hits of the one
// before. Copy out what is needed before calling another helper, as AcharChao does with chao and
// normal.
Static<std::array<RayHit, 64>> s_Acertos;

bool DaVan(const Ref<Collider>& colisor, const Ref<Transform>& raiz) {
    return colisor->transform()->isChildOf(raiz.get());
}

// A collider attached to a body is taken as something that may move away, so it is no floor, no
// wall on the path and no block to the exit. Cabe does not ask this: whatever stands on the spot
// now refuses it.
bool Movel(const Ref<Collider>& colisor) {
    return bool(colisor->body());
}

int Raios(Vec3 origem, Vec3 direcao, float distancia) {
    return Physics::raycastAll(origem, direcao, *s_Acertos, distancia, k_Tudo, Triggers::Ignore, OptIn::Include);
}

float Horizontal(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.length();
}

std::string UmaCasa(Vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

} // namespace

// Measures the van in the root's local space, so the box stays aligned with the body whatever way
// the van faces. Enabled wheels and enabled solid colliders are joined; when they give no point,
// the default FormaDaVan is returned.
EncomendasManager::FormaDaVan EncomendasManager::MedirAVan(const Ref<Transform>& raiz) {
    const Mat4 paraARaiz = raiz->worldToLocal();
    Bounds caixa;
    bool temPonto = false;
    const auto juntar = [&](Vec3 noMundo) {
        const Vec3 local = paraARaiz.transformPoint(noMundo);
        // The first point starts the box with zero size. Growing a default box instead would pull
        // the root's origin into it even when no collider reaches there.
        if (!temPonto)
            caixa = Bounds(local, Vec3::zero());
        else
            caixa.encapsulate(local);
        temPonto = true;
    };
    // Takes centre and half sizes in the collider's own space and sends all eight corners through
    // the world to the root, so a rotated or scaled child is still enclosed. Bounds wants the full
    // size, hence the doubling.
    const auto juntarCaixa = [&](const Ref<Transform>& onde, Vec3 centro, Vec3 meias) {
        for (int i = 0; i < 8; ++i) juntar(onde->transformPoint(Bounds(centro, meias * 2).corner(i)));
    };
    for (const Ref<WheelCollider>& roda : raiz->getAllInChildren<WheelCollider>()) {
        if (!roda->enabled()) continue;
        const Ref<Transform> onde = roda->transform();
        // The wheel is taken at the end of its travel, so the box reaches as low as the tyre can
        // hang. With a radius of 0.35, a travel of 0.2 and a scale of 1, the lowest point is 0.55
        // below the wheel's centre.
        const Vec3 centro = onde->transformPoint(roda->center()) - onde->up() * roda->travel();
        const float raio = roda->radius() * std::abs(onde->worldScale().y);
        const Vec3 baixo = centro - onde->up() * raio;
        juntar(baixo);
        juntar(baixo + onde->forward() * raio);
        juntar(baixo - onde->forward() * raio);
    }
    for (const Ref<Collider>& colisor : raiz->getAllInChildren<Collider>()) {
        if (!colisor->enabled() || colisor->isTrigger()) continue;
        const Ref<Transform> onde = colisor->transform();
        if (const auto caixaDele = dynamic_cast<BoxCollider*>(colisor.get())) {
            juntarCaixa(onde, caixaDele->center(), caixaDele->size() * 0.5f);
        } else if (const auto malha = dynamic_cast<MeshCollider*>(colisor.get()); malha && malha->mesh()) {
            const Bounds limites = malha->mesh()->bounds();
            juntarCaixa(onde, limites.center, limites.extents);
        } else if (const auto esfera = dynamic_cast<SphereCollider*>(colisor.get())) {
            juntarCaixa(onde, esfera->center(), Vec3::one() * esfera->radius());
        } else if (const auto capsula = dynamic_cast<CapsuleCollider*>(colisor.get())) {
            // The height includes both round ends, so half the length is never less than the
            // radius. Radius 0.5 and height 2 give 1 along the axis and 0.5 across it; height 0.6
            // would give 0.5 all round.
            const float raio = capsula->radius(), aoLongo = std::max(capsula->height(), 2 * raio) / 2;
            Vec3 meias = Vec3::one() * raio;
            const int eixo = int(capsula->axis());
            (eixo == 0 ? meias.x : eixo == 1 ? meias.y : meias.z) = aoLongo;
            juntarCaixa(onde, capsula->center(), meias);
        } else {
            // Other collider kinds offer just their world bounds. Those are aligned to the world,
            // so on a turned van this part of the box can come out larger than the collider.
            const Bounds limites = colisor->bounds();
            for (int i = 0; i < 8; ++i) juntar(limites.corner(i));
        }
    }
    FormaDaVan forma;
    if (!temPonto) return forma;
    forma.Centro = caixa.center;
    // These are half sizes: the van is kept between 1.2 and 4 m wide, 1.2 and 5 m high, and 2.4
    // and 12 m long. A stray collider therefore can't make every spot too small, nor a missing one
    // make the van tiny.
    forma.Meias = {std::clamp(caixa.extents.x, 0.6f, 2.0f), std::clamp(caixa.extents.y, 0.6f, 2.5f),
                   std::clamp(caixa.extents.z, 1.2f, 6.0f)};
    // How far the root stands above the bottom of the box. With Centro.y 0.9 and Meias.y 1.1 the
    // bottom is at -0.2, so the root goes 0.2 above the ground; a root below the bottom gives 0.
    forma.AlturaDaRaiz = std::clamp(forma.Meias.y - forma.Centro.y, 0.0f, 3.0f);
    return forma;
}

// Sends one ray down through everything and picks the fixed surface closest in height to altura,
// not the topmost one. That keeps the van on the street when a bridge or roof lies above. On
// failure chao is just lugar and normal points up, so callers must check the result.
bool EncomendasManager::AcharChao(Vec3 lugar, float altura, const Ref<Transform>& raiz, Vec3& chao, Vec3& normal,
                                  bool& coberto) {
    chao = lugar;
    normal = Vec3::up();
    coberto = false;
    const int acertos = Raios({lugar.x, altura + k_AlturaDoCeu, lugar.z}, Vec3::down(), k_AlturaDoCeu + 10);
    // With a full buffer something overhead may be missing from the hits, so the place is taken as
    // covered.
    if (acertos >= int(s_Acertos.size())) coberto = true;
    if (acertos == 0) return false;
    int melhor = -1;
    for (int i = 0; i < acertos; ++i) {
        const RayHit& acerto = s_Acertos[i];
        if (!acerto.collider || Movel(acerto.collider) || DaVan(acerto.collider, raiz)) continue;
        if (melhor < 0 || std::abs(acerto.point.y - altura) < std::abs(s_Acertos[melhor].point.y - altura)) melhor = i;
    }
    // With altura 10 and hits at 10.2 and 16, the one at 10.2 wins and the one at 16 then marks
    // the place as covered. If the closest were at 12.6 or higher there would be no ground here at
    // all.
    if (melhor < 0 || std::abs(s_Acertos[melhor].point.y - altura) > 2.5f) return false;
    chao = s_Acertos[melhor].point;
    normal = s_Acertos[melhor].normal;
    for (int i = 0; i < acertos; ++i) {
        const RayHit& acerto = s_Acertos[i];
        // Bodies are not skipped in this pass, so a parked vehicle over the ground counts as cover
        // too. The 0.3 m lets thin layers lying on the ground pass.
        if (i == melhor || !acerto.collider || DaVan(acerto.collider, raiz)) continue;
        if (acerto.point.y > chao.y + 0.3f) coberto = true;
    }
    return true;
}

bool EncomendasManager::Alcancavel(Vec3 chaoDoPonto, Vec3 chaoDoLugar, const Ref<Transform>& raiz) {
    for (const float altura : s_AlturasDoCaminho) {
        const Vec3 de = chaoDoPonto + Vec3::up() * altura, ate = chaoDoLugar + Vec3::up() * altura;
        const float distancia = (ate - de).length();
        if (distancia < 0.1f) continue;
        const int acertos = Raios(de, ate - de, distancia);
        for (int i = 0; i < acertos; ++i) {
            const Ref<Collider>& colisor = s_Acertos[i].collider;
            if (colisor && !Movel(colisor) && !DaVan(colisor, raiz)) return false;
        }
    }
    return true;
}

// Tests one heading: ground under the four corners, then room for the body, then the player. chao
// is the ground under the centre of the box, not under the root. base leaves as the highest ground
// found, and motivo is written just on refusal.
bool EncomendasManager::Cabe(Vec3 chao, Quat rotacao, const FormaDaVan& forma, const Ref<Transform>& raiz,
                             const Ref<Transform>& jogador, float& base, std::string& motivo) {
    base = chao.y;
    for (const float lado : {-1.0f, 1.0f}) {
        for (const float ponta : {-1.0f, 1.0f}) {
            const Vec3 canto = chao + rotacao * Vec3{lado * forma.Meias.x, 0, ponta * forma.Meias.z};
            Vec3 chaoDoCanto, normal;
            bool coberto = false;
            if (!AcharChao(canto, chao.y, raiz, chaoDoCanto, normal, coberto)) {
                motivo = "canto sem chao";
                return false;
            }
            if (coberto) {
                motivo = "canto coberto";
                return false;
            }
            if (std::abs(chaoDoCanto.y - chao.y) > 0.5f) {
                motivo = "chao desnivelado";
                return false;
            }
            // On a slope the van is set by its highest corner, so it drops a little instead of
            // starting inside the ground. A centre at 10.0 with a corner at 10.3 gives a base of
            // 10.3.
            base = std::max(base, chaoDoCanto.y);
        }
    }
    // The box floats 0.3 m above base so that the ground and low kerbs don't count as obstacles,
    // and it is 0.3 m wider on each side to leave a gap to the neighbours.
    const Probe caixa = Probe::box({chao.x, base + 0.3f + forma.Meias.y, chao.z},
                                   {forma.Meias.x + 0.3f, forma.Meias.y, forma.Meias.z + 0.3f}, rotacao);
    const int ocupantes = Physics::overlap(caixa, *s_Ocupantes, k_Tudo, Triggers::Ignore, OptIn::Include);
    if (ocupantes >= int(s_Ocupantes.size())) {
        motivo = "ocupado";
        return false;
    }
    for (int i = 0; i < ocupantes; ++i) {
        const Ref<Collider>& colisor = s_Ocupantes[i];
        if (!colisor || DaVan(colisor, raiz)) continue;
        motivo = "ocupado (" + colisor->name() + ")";
        return false;
    }
    if (jogador) {
        // Turning the offset back by the van's rotation lets the player be tested against plain
        // half sizes, whatever the heading.
        const Vec3 relativo = rotacao.inverse() * (jogador->position() - Vec3{chao.x, base, chao.z});
        if (std::abs(relativo.x) < forma.Meias.x + k_FolgaDoJogador &&
            std::abs(relativo.z) < forma.Meias.z + k_FolgaDoJogador && std::abs(relativo.y) < 3) {
            motivo = "jogador";
            return false;
        }
    }
    return true;
}

// Sweeps a thin box forward from just past the nose and returns the distance to the nearest fixed
// collider. k_SaidaMedida is both the length of the sweep and the answer when nothing blocks it.
float EncomendasManager::Saida(Vec3 chao, float base, Quat rotacao, const FormaDaVan& forma,
                               const Ref<Transform>& raiz) {
    const Vec3 frente = rotacao * Vec3::forward();
    // The swept box starts 0.6 m above base, so kerbs don't close the exit. With Meias.y 1.1 the
    // half height is 0.66 and the sweep covers from 0.6 to 1.92 m.
    const float meiaAltura = std::max(forma.Meias.y * 0.6f, 0.3f);
    const float afastado = forma.Meias.z + 0.3f;
    const Vec3 inicio = chao + frente * afastado;
    const Vec3 centro{inicio.x, base + 0.6f + meiaAltura + frente.y * afastado, inicio.z};
    const Probe caixa = Probe::box(centro, {forma.Meias.x, meiaAltura, 0.2f}, rotacao);
    const int acertos =
        Physics::sweepAll(caixa, frente, *s_Acertos, k_SaidaMedida, k_Tudo, Triggers::Ignore, OptIn::Include);
    float livre = k_SaidaMedida;
    for (int i = 0; i < acertos; ++i) {
        const RayHit& acerto = s_Acertos[i];
        if (!acerto.collider || Movel(acerto.collider) || DaVan(acerto.collider, raiz)) continue;
        livre = std::min(livre, acerto.distance);
    }
    return livre;
}

// Checks that don't depend on the heading come first, so a bad spot is refused before the costly
// tests per heading. posicao, rotacao and livre are set just when this returns true.
bool EncomendasManager::Avaliar(Vec3 lugar, float rumo, bool temRumo, const FormaDaVan& forma,
                                const Ref<Transform>& raiz, const Ref<Transform>& jogador, Vec3 chaoDoPonto,
                                Vec3& posicao, Quat& rotacao, float& livre, std::string& motivo) {
    Vec3 chao, normal;
    bool coberto = false;
    if (!AcharChao(lugar, chaoDoPonto.y, raiz, chao, normal, coberto)) {
        motivo = "sem chao";
        return false;
    }
    if (coberto) {
        motivo = "coberto";
        return false;
    }
    if (normal.y < 0.9f) {
        motivo = "chao torto";
        return false;
    }
    if (!Alcancavel(chaoDoPonto, chao, raiz)) {
        motivo = "sem passagem do ponto";
        return false;
    }
    std::array<float, 9> rumos{};
    int quantos = 0;
    if (temRumo) rumos[quantos++] = rumo;
    for (int i = 0; i < 8; ++i) rumos[quantos++] = i * 45.0f;
    float melhor = -1;
    bool passou = false;
    for (int i = 0; i < quantos; ++i) {
        const Quat giro = Quat::angleAxis(rumos[i], Vec3::up());
        float base = 0;
        std::string porque;
        if (!Cabe(chao, giro, forma, raiz, jogador, base, porque)) {
            // While no heading has passed, each refusal replaces the one before, so a refused spot
            // reports the reason of its last heading.
            if (!passou) motivo = porque;
            continue;
        }
        const float saida = Saida(chao, base, giro, forma, raiz);
        if (saida < k_SaidaMinima) {
            if (!passou) motivo = fmt::format("sem saida ({:.1f} m)", saida);
            continue;
        }
        passou = true;
        // A later heading must win by more than 0.5 m, which favours the requested one, tried
        // first. If it has 8.0 m free, another with 8.4 changes nothing and one with 8.6 takes its
        // place.
        if (saida > melhor + 0.5f) {
            melhor = saida;
            rotacao = giro;
            // chao is where the centre of the box goes, so the root is moved back by the turned
            // offset. With Centro.z 1 and a heading of 180 degrees, the root lands 1 m further
            // along +z than chao.
            const Vec3 desvio = giro * Vec3{forma.Centro.x, 0, forma.Centro.z};
            posicao = {chao.x - desvio.x, base + forma.AlturaDaRaiz + 0.05f, chao.z - desvio.z};
        }
    }
    if (!passou) return false;
    livre = melhor;
    return true;
}

// Tries where the van stands, then the job's parking place, then rings around the point, and stops
// at the first spot accepted. A van being driven is left alone and counts as placed. On false the
// van has not been moved.
bool EncomendasManager::ColocarAVan(Ref<SceneObject> van) {
    if (!van) return false;
    const Ref<Transform> raiz = van->transform()->root();
    const Ref<VanDeEncomendas> dela = raiz->getInChildren<VanDeEncomendas>(Inactive::Include);
    if (dela && dela->SendoDirigida()) return true;

    Physics::sync();
    const FormaDaVan forma = MedirAVan(raiz);
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const Vec3 ponto = m_Ponto ? m_Ponto->position() : raiz->position();
    Vec3 chaoDoPonto, normal;
    bool coberto = false;
    if (!AcharChao(ponto, ponto.y, raiz, chaoDoPonto, normal, coberto)) chaoDoPonto = ponto;

    float alcance = 20;
    for (const Ref<GalpaoDeEncomendas>& galpao : GalpaoDeEncomendas::Todos())
        if (galpao && galpao->isActiveAndEnabled()) {
            alcance = galpao->Raio();
            break;
        }
    const Vec3 estava = raiz->position();
    std::string recusados;

    const auto tentar = [&](Vec3 lugar, float rumo, bool temRumo, const std::string& nome) {
        Vec3 posicao;
        Quat rotacao;
        float livre = 0;
        std::string motivo;
        if (!Avaliar(lugar, rumo, temRumo, forma, raiz, jogador, chaoDoPonto, posicao, rotacao, livre, motivo)) {
            // Stops adding reasons once the text passes 899 characters, since the rings can refuse
            // a great many spots in one call.
            if (recusados.size() <= 899) recusados += nome + ": " + motivo + "; ";
            return false;
        }
        raiz->setPose(posicao, rotacao);
        // Each body is given its transform's new pose as well, and its speeds are cleared so that
        // the van doesn't carry old motion into the new place. Kinematic bodies keep theirs
        // untouched.
        for (const Ref<RigidBody>& corpo : raiz->getAllInChildren<RigidBody>(Inactive::Include)) {
            corpo->setPosition(corpo->transform()->position());
            corpo->setRotation(corpo->transform()->rotation());
            if (!corpo->isKinematic()) {
                corpo->setVelocity(Vec3::zero());
                corpo->setAngularVelocity(Vec3::zero());
            }
        }
        Physics::sync();
        Log::info("[Encomendas] van em {} rumo {} ({}, a {} m do ponto, {} m livres na frente; estava em {}){}",
                  UmaCasa(posicao), math::roundToInt(rotacao.eulerAngles().y) % 360, nome,
                  math::roundToInt(Horizontal(posicao, ponto)), math::roundToInt(livre), UmaCasa(estava),
                  recusados.empty() ? "" : ". Recusados: " + recusados);
        return true;
    };

    const Vec3 centro = raiz->transformPoint({forma.Centro.x, 0, forma.Centro.z});
    if (Horizontal(centro, ponto) <= alcance && tentar(centro, raiz->rotation().eulerAngles().y, true, "onde estava"))
        return true;

    float angulo = 0;
    if (const Ref<KelsaTrabalhos::VagaDeVeiculoDeTrabalho> vaga =
            KelsaTrabalhos::VagaDeVeiculoDeTrabalho::De("Encomendas")) {
        // The parking place gives the root's pose while Avaliar expects the centre, so the offset
        // is added here and taken off again there.
        const Vec3 lugar = vaga->Posicao() + vaga->Rotacao() * Vec3{forma.Centro.x, 0, forma.Centro.z};
        // Kept even when the parking place is refused: the rings below start on that side of the
        // point.
        angulo = std::atan2(lugar.x - ponto.x, lugar.z - ponto.z) * math::kRadToDeg;
        if (Horizontal(lugar, ponto) <= k_VagaLongeDoPonto &&
            tentar(lugar, vaga->Rotacao().eulerAngles().y, true, "vaga"))
            return true;
    }

    // Sixteen directions per ring, 22.5 degrees apart. With angulo 90 the first spot lies towards
    // +x and the fifth, at 180, towards -z. No heading is asked for, so Avaliar picks among its
    // eight.
    for (const float raio : s_Aneis) {
        for (int j = 0; j < 16; ++j) {
            const float radianos = (angulo + j * 22.5f) * math::kDegToRad;
            const Vec3 lugar = chaoDoPonto + Vec3{std::sin(radianos), 0, std::cos(radianos)} * raio;
            if (tentar(lugar, 0, false, fmt::format("anel {} m", raio))) return true;
        }
    }
    Log::warning("[Encomendas] a van nao achou lugar livre, de fora e alcancavel ate {} m do ponto {}: o servico nao "
                 "comeca e o ponto tenta de novo. Recusados: {}",
                 s_Aneis.back(), UmaCasa(ponto), recusados);
    return false;
}

} // namespace KelsaEncomendas
