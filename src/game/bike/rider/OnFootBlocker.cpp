// Characters never push a bike. A fat capsule that only their own movement feels stops them walking through one.

#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_RaioAMais = 0.03f;
constexpr float k_ComprimentoAMais = 0.56f;
constexpr float k_EixoDoBloqueadorDeitado = 0.5f;
constexpr float k_AlturaDoTronco = 0.9f;
constexpr float k_FolgaDoPersonagem = 0.75f;
constexpr float k_EsperaAposOPedido = 1.5f;
constexpr float k_EsperaAposACaminhada = 0.5f;
constexpr std::array<std::string_view, 5> k_MotivoPorEstado{"estado OnFoot", "estado Mounting", "estado Riding",
                                                            "estado Dismounting", "estado Falling"};

bool VaiMontar(Ref<CharacterMotor> personagem) {
    const auto caminhada = personagem ? personagem->ability<onfoot::MoveTowardsAbility>() : nullptr;
    return caminhada && caminhada->isActive() && caminhada->arrivalAbility().as<DriveAbility>();
}

} // namespace

void LqmBikeDriveSource::CriarOBloqueador() {
    const Ref<CapsuleCollider> corpo = m_BikeController->bikeReferences.collider;
    if (!corpo) return;
    const Ref<SceneObject> bloqueador = SceneObject::create("On Foot Blocker", corpo);
    bloqueador->setLayer(k_BlockerLayer);
    bloqueador->setActive(false);
    const Ref<CapsuleCollider> capsula = m_Bloqueador.capsule = bloqueador->add<CapsuleCollider>();
    capsula->setAxis(corpo->axis());
    capsula->setCenter(corpo->center());
    capsula->setRadius(corpo->radius() + k_RaioAMais);
    capsula->setHeight(corpo->height() + k_ComprimentoAMais);
    capsula->setMaterial(corpo->material());
}

void LqmBikeDriveSource::OnMountAttempt(Ref<SceneObject> personagem) {
    m_Bloqueador.mountChainUntil = Time::now() + k_EsperaAposOPedido;
    if (const auto locomocao = personagem ? personagem->get<CharacterMotor>() : nullptr)
        m_Bloqueador.character = locomocao;
    DesligarOBloqueador();
}

void LqmBikeDriveSource::DesligarOBloqueador() {
    if (m_Bloqueador.capsule) m_Bloqueador.capsule->object()->setActive(false);
}

std::optional<std::string_view> LqmBikeDriveSource::MotivoParaNaoBloquear() {
    if (!m_Bloqueador.capsule) return "sem bloqueador";
    if (Time::now() < m_Bloqueador.mountChainUntil) return "montando";
    if (VaiMontar(m_Bloqueador.character)) {
        m_Bloqueador.mountChainUntil = Time::now() + k_EsperaAposACaminhada;
        return "montando";
    }
    if (m_State != RideState::OnFoot || m_Npc.pilotando) return k_MotivoPorEstado[size_t(m_State)];
    return std::nullopt;
}

void LqmBikeDriveSource::UpdateOnFootBlocker() {
    if (const std::optional<std::string_view> motivo = MotivoParaNaoBloquear()) {
        m_Bloqueador.motivo = *motivo;
        return DesligarOBloqueador();
    }
    SceneObject& bloqueador = *m_Bloqueador.capsule->object();
    if (!bloqueador.activeSelf()) {
        RepositionBlocker();
        if (!CharacterClearOfBlocker()) {
            m_Bloqueador.motivo = "personagem dentro do volume";
            return;
        }
        bloqueador.setLayer(k_BlockerLayer);
        bloqueador.setActive(true);
        for (const Ref<CharacterMotor>& personagem : Personagens()) personagem->setIgnored(m_Bloqueador.capsule, false);
        RebuildColliderList();
        IgnoreCharacterCollisions(nullptr);
    }
    m_Bloqueador.motivo = "ligado";
}

void LqmBikeDriveSource::RepositionBlocker() {
    std::optional<Vec3> centro = VisualBoundsCenter();
    if (!centro) return;
    const CapsuleCollider& capsula = *m_Bloqueador.capsule;
    // Any lower and he would step over it.
    if (m_Queda.downed && capsula.axis() != CapsuleCollider::Axis::Y)
        if (const std::optional<Vec3> chao = TryGroundUnder(*centro))
            centro->y = math::max(centro->y, chao->y + k_EixoDoBloqueadorDeitado);
    Transform& lugar = *capsula.transform();
    lugar.translate(*centro - lugar.transformPoint(capsula.center()), Space::World);
}

bool LqmBikeDriveSource::CharacterClearOfBlocker() {
    const Ref<CharacterMotor> personagem = ResolveBlockerCharacter();
    if (!personagem) return true;
    const CapsuleCollider& capsula = *m_Bloqueador.capsule;
    const Transform& lugar = *capsula.transform();
    const float escala = EscalaUtil(lugar.worldScale().x);
    const Vec3 centro = lugar.transformPoint(capsula.center());
    const Vec3 meioEixo = lugar.transformDirection(EixoDaCapsula(capsula)) *
                          (escala * math::max(0, capsula.height() / 2 - capsula.radius()));
    const Vec3 tronco = Acima(personagem->position(), k_AlturaDoTronco);
    return distance(tronco, closestOnSegment(tronco, centro - meioEixo, centro + meioEixo)) >
           escala * capsula.radius() + k_FolgaDoPersonagem;
}

Ref<CharacterMotor> LqmBikeDriveSource::ResolveBlockerCharacter() {
    if (m_Bloqueador.character) return m_Bloqueador.character;
    for (const Ref<CharacterMotor>& personagem : Personagens())
        if (FindRiderAnimator(personagem->object())) return m_Bloqueador.character = personagem;
    return nullptr;
}

} // namespace KelsaBikeIntegration
