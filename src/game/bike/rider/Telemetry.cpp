// One line of the riding log, and when it is due.

#include "engine/render/Camera.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "game/bike/rider/Comum.h"
#include "game/bike/rider/KelsaBikeTelemetry.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_RitmoCheioAposMudar = 3;
constexpr float k_IntervaloLento = 0.5f;
// How far below the hips the ground is searched for; beyond it the log says "miss".
constexpr float k_AlcanceSobOQuadril = 8;

constexpr auto& TV = KelsaBikeTelemetry::V;
constexpr auto& TF = KelsaBikeTelemetry::F;

char Letra(bool ligado) {
    return ligado ? 'T' : 'F';
}

/// " nome=position nomeE=angles", or nothing.
std::string Lugar(std::string_view nome, Ref<Transform> lugar) {
    return lugar ? fmt::format(" {0}={1} {0}E={2}", nome, TV(lugar->position()), TV(lugar->eulerAngles())) : "";
}

std::string Animacao(const Animator& animador) {
    std::string texto = " mdl=" + TV(animador.transform()->localPosition());
    // An animator without layers has no state 0 to read, so only the model's position is logged.
    if (animador.layerCount() == 0) return texto;
    const StateInfo estado = animador.currentState(0);
    return texto + fmt::format(" anim={}@{}{} idx={} intd={}", estado.clip ? estado.clip->name() : "-",
                               TF(estado.normalizedTime), animador.inTransition(0) ? "(T)" : "",
                               animador.parameter(onfoot::parameter::kAbilityIndex),
                               animador.parameter(onfoot::parameter::kAbilityValue));
}

} // namespace

// Needs both the global switch and this bike's own flag. Log also goes through here, but its
// readable line depends on m_LogStateChanges instead, so either output can be on without the
// other.
void LqmBikeDriveSource::Tele(std::string_view registro) const {
    if (LogDaMoto::k_Ligado && m_TelemetryEnabled) KelsaBikeTelemetry::Write(registro);
}

void LqmBikeDriveSource::Log(std::string_view mensagem) const {
    if (!LogDaMoto::k_Ligado) return;
    Tele(mensagem);
    if (m_LogStateChanges) LogDaMoto::Info(fmt::format("[KelsaBike] {}: {}", name(), mensagem));
}

void LqmBikeDriveSource::Prova(std::string_view texto) const {
    LogDaMoto::Info(texto);
}

// Picks between three rates: each call during a transition, a ride or shortly after a change;
// every half second while mounted or downed; and nothing otherwise. It is not a plain query: it
// records the ride state and books the next slow line, so a second call in the same frame can
// answer differently.
bool LqmBikeDriveSource::TelemetriaDevida() {
    const bool cavalgando = m_Telemetry.locomotion && m_Telemetry.locomotion->isActive<onfoot::RideAbility>();
    // The exchange stores the new state while comparing the old one, so starting and ending a ride
    // each open the window once. A ride that ends at second 10 is logged at full rate until second
    // 13.
    if (std::exchange(m_Telemetry.rideWasActive, cavalgando) != cavalgando)
        m_Telemetry.fullRateUntil = Time::now() + k_RitmoCheioAposMudar;
    const bool emTransicao = m_State != RideState::OnFoot && !Montado();
    if (emTransicao || cavalgando || Time::now() < m_Telemetry.fullRateUntil) return true;
    if ((!Montado() && !m_Queda.downed) || Time::now() < m_Telemetry.slowNext) return false;
    m_Telemetry.slowNext = Time::now() + k_IntervaloLento;
    return true;
}

void LqmBikeDriveSource::UpdateTelemetry() {
    // Asked before anything is formatted, so frames without a line cost neither the ray nor the
    // strings.
    if (!m_TelemetryEnabled || !TelemetriaDevida()) return;
    const bool bloqueia = m_Bloqueador.capsule && m_Bloqueador.capsule->object()->activeSelf();
    KelsaBikeTelemetry::Write(fmt::format(
        "S st={}{}{}{} blend={} bkCam={} muted={} blk={}", NomeDoEstado(m_State), TelemetriaDoPersonagem(),
        TelemetriaDaMoto(), Lugar("cam", m_Camera.main ? m_Camera.main->transform() : nullptr),
        Letra(m_Camera.blending), Letra(CameraNaMoto()), Letra(m_Camera.controller != nullptr), Letra(bloqueia)));
}

std::string LqmBikeDriveSource::TelemetriaDoPersonagem() {
    const Ref<CharacterMotor> locomocao = m_Telemetry.locomotion;
    if (!locomocao) return {};
    const std::string texto = Lugar("ch", locomocao->transform()) + " chV=" + TV(locomocao->velocity());
    // Searched for on each line until one is found and then kept, which is why this method is not
    // const.
    if (!m_Telemetry.animator) m_Telemetry.animator = FindRiderAnimator(locomocao->object());
    if (!m_Telemetry.animator) return texto;
    const Ref<Transform> quadril = m_Telemetry.animator->bone(HumanBone::Hips);
    // Measures the hips' height above the real ground, which shows a character floating or sinking
    // even when its root looks right.
    const std::optional<RayHit> chao = RaioParaBaixo(quadril->position(), k_AlcanceSobOQuadril);
    return texto + Lugar("hips", quadril) + (chao ? " hipsH=" + TF(chao->distance) : " hipsH=miss") +
           Animacao(*m_Telemetry.animator);
}

// Missing parts leave out their fields instead of printing empty ones, so a reader of the log has
// to go by key and not by column.
std::string LqmBikeDriveSource::TelemetriaDaMoto() const {
    std::string texto = " bike=" + TV(transform()->position());
    if (Rotator()) texto += " rotE=" + TV(Rotator()->eulerAngles());
    if (WheelieTransform()) texto += " whT=" + TV(WheelieTransform()->localEulerAngles());
    if (LeanTransform()) texto += " lean=" + TV(LeanTransform()->localEulerAngles());
    texto += Lugar("seat", m_DriverLocation);
    if (m_BikeController) texto += fmt::format(" whl={} grnd={}", TF(Grau()), Letra(NoChao()));
    // "cons" is the raw Freeze mask as a number, to be compared with what SetBikeInputEnabled
    // sets.
    if (m_Rigidbody)
        texto += fmt::format(" rbv={} cons={}", TF(m_Rigidbody->velocity().length()), int(m_Rigidbody->frozen()));
    return texto + fmt::format(" posW={} down={} slide={} dlw={} lift={}", TF(m_Pose.weight), Letra(m_Queda.downed),
                               Letra(m_Queda.sliding), TF(m_Queda.leanWeight), TF(m_Lift.timer));
}

} // namespace KelsaBikeIntegration
