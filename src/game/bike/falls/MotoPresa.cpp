/*
 * Four times a second looks for the nearest bike that the player on foot cannot mount, and times
 * how long the same one stays in that state. Once the patience runs out a flag is raised, and
 * while it is up the pull action is offered every frame. Accepting it runs a search over rings
 * around the player for a spot with room for the bike and for someone standing beside it. The look
 * and the pull share the watched bike and its start time, and a look that finds nothing resets
 * both and withdraws the offer.
 */
#include "game/bike/falls/MotoPresa.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/motoca/MotoDoMotoca.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<MotoPresa>> s_Instancia;
std::array<Ref<Collider>, 24> s_Toques;

constexpr float k_OlharACada = 0.25f;

} // namespace

Ref<MotoPresa> MotoPresa::Instancia() {
    return *s_Instancia;
}

void MotoPresa::NoBoot() {
    *s_Instancia = nullptr;
}

void MotoPresa::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Moto presa (vigia)", CriarSozinho);
}

void MotoPresa::onCreate() {
    // A second instance destroys itself before it registers. The check in onDestroy then keeps its
    // end from clearing the reference to the first.
    if (*s_Instancia && *s_Instancia != Ref(this)) return destroy(object().get());
    *s_Instancia = this;
    m_Puxar = {this, &MotoPresa::Puxar};
}

void MotoPresa::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    m_Pedindo = false;
}

// The setting lasts only until a look disagrees: one that finds no stuck bike turns the offer off
// again.
void MotoPresa::Pedir(bool pedir) {
    m_Pedindo = pedir;
}

// The clock restarts even for the bike already being watched. The player lookup is created here as
// well, because Puxar does not create it and would do nothing without it.
void MotoPresa::Vigiar(Ref<LqmBikeDriveSource> moto) {
    m_Presa = moto;
    m_PresaDesde = moto ? Time::now() : -1;
    if (!m_Jogador) m_Jogador.emplace();
}

void MotoPresa::onUpdate() {
    if (m_Pedindo && Time::scale() > 0)
        KelsaTrabalhos::AcaoNoLugar::Oferecer(this, KelsaTrabalhos::AcaoNoLugar::Resgate, "MOTO PRESA", "PUXAR",
                                              m_Puxar, KelsaTrabalhos::IconesDeAcao::Moto());
    // Looks are spaced on the unscaled clock but do not run while the time scale is zero.
    if (Time::unscaledNow() < m_ProximaOlhada || Time::scale() <= 0) return;
    m_ProximaOlhada = Time::unscaledNow() + k_OlharACada;

    const Ref<LqmBikeDriveSource> presa = MotoPresaPerto();
    if (!presa) {
        m_Presa = nullptr;
        m_PresaDesde = -1;
        m_Pedindo = false;
        return;
    }
    if (presa != m_Presa) {
        m_Presa = presa;
        m_PresaDesde = Time::now();
    }
    // The offer comes with the first look at or after the patience has passed, so it can be up to
    // about k_OlharACada late.
    if (Time::now() - m_PresaDesde >= m_Paciencia) m_Pedindo = true;
}

Ref<LqmBikeDriveSource> MotoPresa::MotoPresaPerto() {
    if (LqmBikeDriveSource::Ativas().empty()) return nullptr;
    if (!m_Jogador) m_Jogador.emplace();
    const Ref<Transform> jogador = m_Jogador->Jogador();
    if (!jogador || !m_Jogador->APe() || KelsaTrabalhos::Trabalhos::Ocupado()) return nullptr;
    if (!m_Locomocao || m_Locomocao->transform() != jogador)
        m_Locomocao = jogador->getInParent<onfoot::CharacterMotor>();
    // While either ability is active no bike counts as stuck, so an offer already up is withdrawn
    // at the next look.
    if (m_Locomocao &&
        (m_Locomocao->isActive<onfoot::DriveAbility>() || m_Locomocao->isActive<onfoot::MoveTowardsAbility>()))
        return nullptr;

    const Vec3 aqui = jogador->position();
    float alcance = m_Alcance;
    Ref<LqmBikeDriveSource> achada;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        if (!moto || moto->Montado() || !moto->isActiveAndEnabled()) continue;
        if (KelsaMissaoMotoca::MotoDoMotoca::EhDoMotoca(moto.get()) || moto->ParadaHa() < m_ParadaMinima) continue;
        const float longe = distance(moto->transform()->position(), aqui);
        // The reach shrinks to the best distance so far, which leaves the nearest bike at the end.
        // PresaNoMapa is thus asked only about bikes that could still win.
        if (longe > alcance) continue;
        if (!moto->PresaNoMapa(jogador->object())) continue;
        achada = moto;
        alcance = longe;
    }
    return achada;
}

// Tries a free place first, then the last good place, then reports failure. Whatever the outcome,
// the watch is cleared, so a bike that is still stuck must be seen for the whole patience again
// before the next offer.
void MotoPresa::Puxar() {
    const Ref<Transform> jogador = m_Jogador ? m_Jogador->Jogador() : nullptr;
    if (m_Presa && jogador) {
        Vec3 chao;
        float yaw = 0;
        // The bridge may refuse to stand it up; then the other ways out are tried as if no place were found.
        if (AcharLugarLivre(*m_Presa, jogador, chao, yaw) && m_Presa->RecolocarEmPe(chao, yaw)) {
            KelsaTrabalhos::AvisoDeAcao::Segurar("Moto puxada para um lugar livre.", 2);
            KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
        } else if (m_Presa->VoltarAoUltimoBomLugar(3)) {
            KelsaTrabalhos::AvisoDeAcao::Segurar("Sem lugar livre por perto: a moto voltou para onde foi pilotada.", 3);
        } else {
            KelsaTrabalhos::AvisoDeAcao::Segurar("Não achei lugar livre por perto para a moto.", 2.5f);
            KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
        }
        m_Presa = nullptr;
        m_PresaDesde = -1;
    }
    m_Pedindo = false;
}

// Returns the first place that fits, not the best one: rings go from near to far, with sixteen
// directions in each. The outputs are written only on success.
bool MotoPresa::AcharLugarLivre(const LqmBikeDriveSource& moto, Ref<Transform> jogador, Vec3& chao, float& yaw) {
    const Ref<Brivo_Pro::BrivoBikeController> controlador = moto.Controlador();
    const LayerMask mascaraDoChao = controlador ? controlador->bikeSettings.drivableLayerMask : Physics::kDefaultMask;
    const Ref<onfoot::CharacterMotor> locomocao = jogador->getInParent<onfoot::CharacterMotor>();
    const LayerMask solida = mascaraDoChao | (locomocao ? locomocao->solidLayers() : Physics::kDefaultMask);
    const Ref<RigidBody> corpo = moto.get<RigidBody>();
    const Vec3 p = jogador->position();

    for (int anel = 0; anel < int(k_Aneis.size()); ++anel) {
        const float raio = k_Aneis[anel];
        // Stopping here relies on k_Aneis being in ascending order.
        if (raio > m_RaioDaBusca) break;
        // Odd rings are turned by half of the 22.5 degree step, so their points fall between those
        // of the ring before.
        const float meioPasso = anel % 2 == 1 ? 11.25f : 0;
        for (int i = 0; i < k_Direcoes; ++i) {
            const Vec3 direcao = Quat::angleAxis(i * 22.5f + meioPasso, Vec3::up()) * Vec3::forward();
            const std::optional<RayHit> toque =
                Physics::raycast(p + direcao * raio + Vec3::up() * 3, Vec3::down(), 6, mascaraDoChao, Triggers::Ignore);
            // Refuses ground that belongs to a rigid body, slopes steeper than about 31 degrees
            // (cosine 0.86) and ground more than 2 m above or below the player.
            if (!toque || toque->body || toque->normal.y < 0.86f || math::abs(toque->point.y - p.y) > 2) continue;
            const Vec3 paraOJogador = (p - toque->point).flat();
            // Yaw is measured from +z toward +x. With the player 3 m along +x from the spot,
            // atan2(3, 0) gives 90, so the bike is tried facing the player at 90 and then side-on
            // at 180.
            const float rumo = math::repeat(std::atan2(paraOJogador.x, paraOJogador.z) * math::kRadToDeg, 360);
            const LayerMask comSolidos = solida | Layers::bit(9);
            for (const float tentativa : {rumo, math::repeat(rumo + 90, 360)}) {
                if (!Cabe(toque->point, tentativa, comSolidos, mascaraDoChao, corpo.get(), jogador.get())) continue;
                chao = toque->point;
                yaw = tentativa;
                return true;
            }
        }
    }
    return false;
}

// Needs room for the bike and, on at least one side, level footing with room for a person. The
// solid mask includes the ground layers, so both shapes are raised to keep level ground from
// counting as an obstacle.
bool MotoPresa::Cabe(Vec3 chao, float yaw, LayerMask solida, LayerMask mascaraDoChao, const RigidBody* corpo,
                     const Transform* jogador) {
    const Quat giro = Quat::angleAxis(yaw, Vec3::up());
    if (Ocupado(Probe::box(chao + Vec3::up() * 0.8f, {0.45f, 0.6f, 1.15f}, giro), solida, corpo, jogador)) return false;
    for (const float lado : {-1.f, 1.f}) {
        const std::optional<RayHit> pe = Physics::raycast(chao + giro.right() * (0.95f * lado) + Vec3::up() * 1.5f,
                                                          Vec3::down(), 2.5f, mascaraDoChao, Triggers::Ignore);
        // A kerb or drop of more than 0.35 m rules out this side only; the other may still do.
        if (!pe || math::abs(pe->point.y - chao.y) > 0.35f) continue;
        if (!Ocupado(Probe::capsule(pe->point + Vec3::up() * 0.74f, pe->point + Vec3::up() * 1.55f, 0.44f), solida,
                     corpo, jogador))
            return true;
    }
    return false;
}

bool MotoPresa::Ocupado(const Probe& forma, LayerMask solida, const RigidBody* corpo, const Transform* jogador) {
    const int quantos = Physics::overlap(forma, s_Toques, solida, Triggers::Ignore);
    for (const Ref<Collider>& c : std::span(s_Toques).first(quantos)) {
        if (!c) continue;
        // The bike will leave its present place, so its own colliders do not block a spot. The
        // null test matters: without it a missing corpo would match every collider that has no
        // body.
        if (corpo && c->body().get() == corpo) continue;
        if (jogador && c->transform()->isChildOf(jogador)) continue;
        return true;
    }
    return false;
}

} // namespace KelsaBikeIntegration
