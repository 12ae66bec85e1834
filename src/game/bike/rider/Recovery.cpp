// Brings back a bike left where nobody can reach it, and a rider who drops through the floor.

#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

// Started a little above the point, so that ground level with it still lies ahead of the ray.
constexpr float k_InicioDaSonda = 0.1f;
constexpr float k_AlcanceDaSonda = 200;
// Smaller settings of the height and of the wait are raised to these two.
constexpr float k_MenorAlturaPerdida = 0.5f;
constexpr float k_MenorEspera = 0.5f;

// How far below where he was put down he must be to have gone through a floor, or off the world.
constexpr float k_QuedaSuspeita = 0.4f;
// He must have dropped more than this before a missing floor counts as the void.
constexpr float k_QuedaNoVazio = 2;
constexpr float k_FundoDoVazio = 60;

} // namespace

// Records the last pose ridden on the ground, then times how long the bike stays lost. One update
// in which it is not lost sets `desde` back to -1, so only an unbroken wait brings it back. A wait
// set to 0.2 runs as 0.5.
void LqmBikeDriveSource::UpdateMotoPerdida() {
    if (!m_RecuperarMotoPerdida) return;
    if (Montado() && NoChao()) {
        m_Perdida.ultimoBomLugar = transform()->position();
        m_Perdida.ultimoBomYaw = RumoDaMoto();
    }
    // MotoPerdida casts a ray, so it is asked last, once the cheap tests have passed.
    if (m_State != RideState::OnFoot || m_Queda.sliding || m_Npc.pilotando || !MotoPerdida()) {
        m_Perdida.desde = -1;
    } else if (m_Perdida.desde < 0) {
        m_Perdida.desde = Time::now();
    } else if (Time::now() - m_Perdida.desde >= math::max(k_MenorEspera, m_TempoParaRecuperar)) {
        // Cleared first, so that a bike still lost afterwards waits the full time again before the
        // next try.
        m_Perdida.desde = -1;
        RecolocarMoto();
    }
}

// Lost means that the ray meets nothing but the bike itself; no hits at all count as lost too.
// With the height set to 3, the ray starts 0.5 above the root and is 3.5 long, so it ends 3 below
// the root.
bool LqmBikeDriveSource::MotoPerdida() const {
    // The root is at tyre level, and on a slope or a kerb may rest a little under the ground.
    constexpr float k_AcimaDaRaiz = 0.5f;
    const float alcance = math::max(k_MenorAlturaPerdida, m_AlturaParaConsiderarPerdida) + k_AcimaDaRaiz;
    std::array<RayHit, 16> toques;
    const int quantos = Physics::raycastAll(Acima(transform()->position(), k_AcimaDaRaiz), Vec3::down(), toques,
                                            alcance, MascaraDoChao(), Triggers::Ignore);
    return std::ranges::all_of(std::span(toques).first(quantos),
                               [this](const RayHit& toque) { return EDaMoto(*toque.collider); });
}

void LqmBikeDriveSource::RecolocarMoto() {
    // The recorded place wins. Without one, the bike goes to the ground straight below, and if
    // there is none it stays where it is.
    if (m_Perdida.ultimoBomLugar) return Reposicionar(*m_Perdida.ultimoBomLugar, m_Perdida.ultimoBomYaw);
    if (const auto chao = RaioParaBaixo(Acima(transform()->position(), k_InicioDaSonda), k_AlcanceDaSonda))
        Reposicionar(Acima(chao->point, m_Parada.restHeight), RumoDaMoto());
}

void LqmBikeDriveSource::Reposicionar(Vec3 destino, float yaw) {
    // Inactive ones are included, so that a fall on a disabled child is cancelled as well.
    for (const Ref<TomboDaMoto>& tombo : getAllInChildren<TomboDaMoto>(Inactive::Include)) tombo->Cancelar();
    m_Npc.pilotando = m_Queda.downed = false;
    m_Queda.leanWeight = m_Parada.leanWeight = 0;
    m_Parada.steering.reset();
    m_Lift = {};
    m_Bloqueador.mountChainUntil = 0;
    PararDeDeslizar();
    if (m_Piloto.bound) {
        m_Pose.weight = m_Pose.weightTarget = 0;
        ReleaseRider(false);
    }

    for (const Ref<Transform>& peca : {LeanTransform(), BikeSteering()})
        if (peca) peca->setLocalRotation({});
    // Only the yaw is kept, so the bike stands upright whatever its pose was.
    const Quat giro = Quat::angleAxis(yaw, Vec3::up());
    transform()->setPose(destino, giro);
    // Without this it would arrive with the speed and spin it had at the old place.
    if (m_Rigidbody) {
        m_Rigidbody->setFrozen(Freeze::None);
        m_Rigidbody->setVelocity({});
        m_Rigidbody->setAngularVelocity({});
    }
    LevelFrame()->setRotation(giro);
    RodasNoNeutro();
    ReiniciarOControlador();
    SetBikeInputEnabled(false);
    DesligarOBloqueador();
    Physics::sync();
}

bool LqmBikeDriveSource::RecolocarEmPe(Vec3 pontoNoChao, float yaw) {
    // A fall whose drive ability has already ended is closed here; any other state but OnFoot is
    // refused below.
    if (m_State == RideState::Falling && !(m_DriveAbility && m_DriveAbility->isActive())) {
        PararDeDeslizar();
        SetState(RideState::OnFoot);
    }
    if (m_State != RideState::OnFoot) {
        Log::warning("[KelsaBike] {}: RecolocarEmPe ignorado: a moto esta {} (pare a Drive do piloto antes).", name(),
                     NomeDoEstado(m_State));
        return false;
    }
    // The new place also becomes the last good one, so that a later recovery returns here and not
    // to where it was last ridden.
    m_Perdida.ultimoBomLugar = Acima(pontoNoChao, m_Parada.restHeight);
    m_Perdida.ultimoBomYaw = yaw;
    Reposicionar(*m_Perdida.ultimoBomLugar, yaw);
    return true;
}

// Returns true only if the bike was moved. One closer than `distanciaMinima` to the place is left
// alone.
bool LqmBikeDriveSource::VoltarAoUltimoBomLugar(float distanciaMinima) {
    if (m_State != RideState::OnFoot || !m_Perdida.ultimoBomLugar) return false;
    if (distance(transform()->position(), *m_Perdida.ultimoBomLugar) < distanciaMinima) return false;
    Reposicionar(*m_Perdida.ultimoBomLugar, m_Perdida.ultimoBomYaw);
    return true;
}

// Follows up what ArmarRedeDaSaida started. A negative `ate` means that nobody is being watched.
void LqmBikeDriveSource::VigiarSaidaDaMoto() {
    if (m_Rede.ate < 0) return;
    const Ref<CharacterMotor> locomocao = m_Rede.locomocao;
    if (Time::now() > m_Rede.ate || !locomocao || !locomocao->isActiveAndEnabled() || m_State != RideState::OnFoot) {
        m_Rede = {};
        return;
    }
    // Copied, because `m_Rede` is cleared before the pose is used.
    const Pose ponto = m_Rede.ponto;
    const Vec3 onde = locomocao->position();
    const float caiu = ponto.position.y - onde.y;
    if (locomocao->isGrounded() || caiu < k_QuedaSuspeita) return;

    const Personagem personagem = locomocao->object();
    // Looks for a floor between the height he was put at and his feet, over where he is now. Put
    // at 10 and now at 9, the ray runs from 11 down to 9.3: a floor at 10 is found, the ground at
    // 9 is not. Someone who walked off a ledge has no floor above him and is left alone.
    const Vec3 sobreOPonto = onde.withY(ponto.position.y + 1);
    const bool atravessou = ChaoFirmeAbaixo(sobreOPonto, sobreOPonto.y - (onde.y + 0.3f), personagem).has_value();
    const bool noVazio =
        caiu > k_QuedaNoVazio && !ChaoFirmeAbaixo(Acima(onde, k_InicioDaSonda), k_FundoDoVazio, personagem);
    if (!atravessou && !noVazio) return;
    // Cleared before he is put back, so he is returned once for each time the watch is armed.
    m_Rede = {};
    locomocao->setPlatform(nullptr);
    locomocao->place(Acima(ponto.position, 0.05f), ponto.rotation, {.stopAbilities = false});
}

} // namespace KelsaBikeIntegration
