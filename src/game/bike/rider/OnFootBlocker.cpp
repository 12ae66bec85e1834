// Characters never push a bike. A fat capsule that only their own movement feels stops them walking through one. Put
// on round someone standing inside it, it would throw him out, so there it comes on only as thick as leaves him
// outside, and fills out as he steps away.

#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_RaioAMais = 0.03f;
constexpr float k_ComprimentoAMais = 0.56f;
constexpr float k_EixoDoBloqueadorDeitado = 0.5f;
// Thinner than this it would not keep him out of the frame; clear of his body by this, it does not touch him.
constexpr float k_MenorRaio = 0.1f;
constexpr float k_FolgaDoCorpo = 0.02f;
constexpr float k_MenorMudancaDoRaio = 0.01f;
constexpr float k_BloqueadorForaDoLugar = 0.1f;
constexpr float k_IntervaloDaMotoCaida = 0.2f;
constexpr float k_EsperaAposOPedido = 1.5f;
constexpr float k_EsperaAposACaminhada = 0.5f;
constexpr std::array<std::string_view, 5> k_MotivoPorEstado{"estado OnFoot", "estado Mounting", "estado Riding",
                                                            "estado Dismounting", "estado Falling"};

bool VaiMontar(Ref<CharacterMotor> personagem) {
    const auto caminhada = personagem ? personagem->ability<onfoot::MoveTowardsAbility>() : nullptr;
    return caminhada && caminhada->isActive() && caminhada->arrivalAbility().as<DriveAbility>();
}

/// The least distance between the segments a0-a1 and b0-b1.
float DistanciaEntreSegmentos(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1) {
    constexpr float k_Curto = 1e-8f;
    const Vec3 u = a1 - a0, v = b1 - b0, w = a0 - b0;
    const float a = dot(u, u), b = dot(u, v), c = dot(v, v), d = dot(u, w), e = dot(v, w);
    const float paralelos = a * c - b * b;
    float s = paralelos > k_Curto ? math::clamp01((b * e - c * d) / paralelos) : 0;
    float t = c > k_Curto ? (b * s + e) / c : 0;
    if (t < 0) {
        t = 0;
        s = a > k_Curto ? math::clamp01(-d / a) : 0;
    } else if (t > 1) {
        t = 1;
        s = a > k_Curto ? math::clamp01((b - d) / a) : 0;
    }
    return distance(a0 + u * s, b0 + v * t);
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
    m_Bloqueador.fullRadius = capsula->radius();
    m_Bloqueador.fullHeight = capsula->height();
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
    if (bloqueador.activeSelf() && BloqueadorLongeDaMotoCaida()) bloqueador.setActive(false);
    if (!bloqueador.activeSelf()) {
        RepositionBlocker();
        const std::optional<float> raio = CharacterClearOfBlocker();
        if (!raio) {
            m_Bloqueador.motivo = "personagem dentro do volume";
            return;
        }
        EngrossarOBloqueador(*raio);
        bloqueador.setLayer(k_BlockerLayer);
        bloqueador.setActive(true);
        for (const Ref<CharacterMotor>& personagem : Personagens()) personagem->setIgnored(m_Bloqueador.capsule, false);
        RebuildColliderList();
        IgnoreCharacterCollisions(nullptr);
    } else if (m_Bloqueador.capsule->radius() < m_Bloqueador.fullRadius) {
        // He cannot come into it, so it only ever fills out.
        if (const std::optional<float> raio = CharacterClearOfBlocker();
            raio && *raio > m_Bloqueador.capsule->radius() + k_MenorMudancaDoRaio)
            EngrossarOBloqueador(*raio);
    }
    m_Bloqueador.motivo = "ligado";
}

std::optional<Vec3> LqmBikeDriveSource::LugarDoBloqueador() const {
    std::optional<Vec3> centro = VisualBoundsCenter();
    if (!centro) return std::nullopt;
    // Any lower and he would step over it.
    if (m_Queda.downed && m_Bloqueador.capsule->axis() != CapsuleCollider::Axis::Y)
        if (const std::optional<Vec3> chao = TryGroundUnder(*centro))
            centro->y = math::max(centro->y, chao->y + k_EixoDoBloqueadorDeitado);
    return centro;
}

void LqmBikeDriveSource::RepositionBlocker() {
    const std::optional<Vec3> centro = LugarDoBloqueador();
    if (!centro) return;
    const CapsuleCollider& capsula = *m_Bloqueador.capsule;
    Transform& lugar = *capsula.transform();
    lugar.translate(*centro - lugar.transformPoint(capsula.center()), Space::World);
}

/// A bike still settling onto its side, or moved out of a wall, has left its blocker where it first lay.
bool LqmBikeDriveSource::BloqueadorLongeDaMotoCaida() {
    if (!m_Queda.downed || Time::now() < m_Bloqueador.lyingCheckAt) return false;
    m_Bloqueador.lyingCheckAt = Time::now() + k_IntervaloDaMotoCaida;
    const std::optional<Vec3> lugar = LugarDoBloqueador();
    const CapsuleCollider& capsula = *m_Bloqueador.capsule;
    return lugar && distance(*lugar, capsula.transform()->transformPoint(capsula.center())) > k_BloqueadorForaDoLugar;
}

/// Whether he stands clear of the blocker, and at what radius: its whole one, or as much of it as stays clear of his
/// body; none when even its core would reach into him.
std::optional<float> LqmBikeDriveSource::CharacterClearOfBlocker() {
    const Ref<CharacterMotor> personagem = ResolveBlockerCharacter();
    if (!personagem) return m_Bloqueador.fullRadius;
    const CapsuleCollider& capsula = *m_Bloqueador.capsule;
    const Transform& lugar = *capsula.transform();
    const float escala = EscalaUtil(lugar.worldScale().x);
    const Vec3 centro = lugar.transformPoint(capsula.center());
    const Vec3 meioEixo = lugar.transformDirection(EixoDaCapsula(capsula)) *
                          (escala * math::max(0, m_Bloqueador.fullHeight / 2 - m_Bloqueador.fullRadius));
    // The body that his own movement moves: a capsule floating a step above his feet.
    const onfoot::CapsuleMover& corpo = personagem->mover;
    const Vec3 pes = personagem->position();
    const float baixo = corpo.stepHeight + corpo.radius;
    const float distancia = DistanciaEntreSegmentos(centro - meioEixo, centro + meioEixo, pes + corpo.up * baixo,
                                                    pes + corpo.up * math::max(corpo.height - corpo.radius, baixo));
    const float raio = math::min(m_Bloqueador.fullRadius, (distancia - corpo.radius - k_FolgaDoCorpo) / escala);
    return raio >= k_MenorRaio ? std::optional(raio) : std::nullopt;
}

/// As thick as that, its axis as long as ever.
void LqmBikeDriveSource::EngrossarOBloqueador(float raio) {
    CapsuleCollider& capsula = *m_Bloqueador.capsule;
    capsula.setRadius(raio);
    capsula.setHeight(m_Bloqueador.fullHeight - 2 * (m_Bloqueador.fullRadius - raio));
}

Ref<CharacterMotor> LqmBikeDriveSource::ResolveBlockerCharacter() {
    if (m_Bloqueador.character) return m_Bloqueador.character;
    for (const Ref<CharacterMotor>& personagem : Personagens())
        if (FindRiderAnimator(personagem->object())) return m_Bloqueador.character = personagem;
    return nullptr;
}

} // namespace KelsaBikeIntegration
