/*
 * Drives the Fnx engine sound from the car's live engine state and keeps the car's own engine
 * audio down meanwhile. Each frame onUpdate mutes that audio first, then either feeds Fnx or, once
 * the engine stops, silences it. m_FnxLigado remembers which state was last applied, so switching
 * happens only on a change. onDisable silences Fnx and hands the car's audio back.
 */
#include "game/vehicles/car_bridge/VektEngineSound.h"

#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"

namespace KelsaCarIntegration {
namespace {

constexpr float k_EsperaParaConferir = 1.5f;
constexpr float k_MenorVolume = 0.1f;

Ref<SoundListener> ProcurarOuvido() {
    // The main camera's listener wins over others, but only while it is active and enabled.
    const Ref<SoundListener> daCamera = Camera::main() ? Camera::main()->get<SoundListener>() : nullptr;
    if (daCamera && daCamera->isActiveAndEnabled()) return daCamera;
    for (const Ref<SoundListener>& ouvido : Find::all<SoundListener>())
        if (ouvido->isActiveAndEnabled()) return ouvido;
    return nullptr;
}

} // namespace

void VektEngineSound::onCreate() {
    if (!m_Car) m_Car = get<Vekt_CarController>();
    if (!m_Fnx) m_Fnx = getInChildren<clip_engine::FnxEngineSound>(Inactive::Include);
    if (!m_Car || !m_Fnx) {
        engine::Log::warning(
            "[KelsaCar] {} esta sem o carro do Vkt ou sem o objeto do Fnx, entao o som do motor fica com o do Vkt mesmo.",
            name());
        return setEnabled(false);
    }
    m_AudioDoVkt.audio = m_Car->getInChildren<Vekt_Audio>(Inactive::Include);
    Calar();
}

void VektEngineSound::onUpdate() {
    if (!m_Car || !m_Fnx) return;
    SilenciarOMotorDoVkt();
    const Ref<Vekt_Engine> motor = m_Car->Engine();
    if (!motor || !motor->engineRunning) {
        if (!m_FnxLigado) return;
        Calar();
        return Log("motor desligado: Fnx em silencio");
    }
    // Feed before enabling, so that Fnx starts with this frame's RPM and not the zero left by
    // Calar.
    Alimentar(*motor);
    if (!std::exchange(m_FnxLigado, true)) {
        m_Fnx->setEnabled(true);
        m_ConferirSomEm = Time::now() + k_EsperaParaConferir;
        Log("motor pegou: Fnx no ar");
    }
    if (Time::now() >= m_ConferirSomEm) {
        // Infinity makes the check run once per start. If the engine stops before it is due, the
        // next start overwrites the pending time.
        m_ConferirSomEm = math::kInfinity;
        ConferirOSom();
    }
}

void VektEngineSound::onDisable() {
    Calar();
    m_AudioDoVkt.DevolverOsCliques();
    m_AudioDoVkt.CalarAsCamadas(false);
}

void VektEngineSound::SilenciarOMotorDoVkt() {
    if (m_SilenciarTrocaDeMarcha) m_AudioDoVkt.TomarOsCliquesDaTroca();
    if (m_SilenciarSomDoVkt) m_AudioDoVkt.CalarAsCamadas(true);
}

void VektEngineSound::Alimentar(const Vekt_Engine& motor) {
    clip_engine::FnxEngineSound& fnx = *m_Fnx;
    // The listener is cached and searched for again only when it is gone or disabled. If none is
    // found, Fnx keeps the one it had.
    if (!m_Ouvido || !m_Ouvido->isActiveAndEnabled()) m_Ouvido = ProcurarOuvido();
    if (m_Ouvido) fnx.audioListener = m_Ouvido;
    fnx.engineCurrentRPM = motor.engineRPM;
    fnx.maxRPMLimit = math::max(motor.maxEngineRPM, 1);
    // The square root lifts low settings: a factor of 0.25 gives 0.5. Below 0.01 the floor of 0.1
    // holds. m_VolumeMestre multiplies after the clamp, so the result can leave that range.
    fnx.masterVolume =
        math::clamp(std::sqrt(KelsaUI::ConfiguracoesAudio::FatorMotor()), k_MenorVolume, 1) * m_VolumeMestre;
    fnx.gasPedalPressing = m_Car->throttleInput_V > m_LimiarDoAcelerador;
    fnx.carCurrentSpeed = math::abs(m_Car->speed);
    // Needs carCurrentSpeed set above: at 260 with a maximum of 240 the limit becomes 260, so
    // speed never exceeds it.
    fnx.carMaxSpeed = std::max({1.0f, m_Car->maximumSpeed, fnx.carCurrentSpeed});
    fnx.isShifting = m_Car->Gearbox() && m_Car->Gearbox()->shiftingNow;
    fnx.isReversing = m_Car->reversingNow;
}

void VektEngineSound::Calar() {
    m_FnxLigado = false;
    // Null after a failed set-up.
    if (!m_Fnx) return;
    m_Fnx->engineCurrentRPM = 0;
    m_Fnx->gasPedalPressing = false;
    m_Fnx->setEnabled(false);
}

/// One line that explains a silent car.
void VektEngineSound::ConferirOSom() const {
    int tocando = 0;
    float maiorVolume = 0;
    for (const Ref<SoundSource>& fonte : m_Fnx->getAllInChildren<SoundSource>(Inactive::Include)) {
        if (!fonte->isPlaying()) continue;
        ++tocando;
        maiorVolume = math::max(maiorVolume, fonte->volume());
    }
    const std::string ouvinte =
        m_Ouvido ? fmt::format("{} a {:.1f} m", m_Ouvido->name(),
                               distance(m_Ouvido->transform()->position(), m_Fnx->transform()->position()))
                 : "NENHUM"; // not translated
    engine::Log::info(
        "[KelsaCar] {}: SOM CONFERIDO -- Fnx {}, {} fontes tocando, maior volume {:.2f}, masterVolume {:.2f}, ouvinte {}, RPM {:.0f}.",
        name(), m_Fnx->isActiveAndEnabled() ? "ligado" : "DESLIGADO (objeto inativo?)", tocando, maiorVolume,
        m_Fnx->masterVolume, ouvinte, m_Fnx->engineCurrentRPM);
}

void VektEngineSound::Log(std::string_view texto) const {
    // m_Logar gates only these state messages; the set-up warning and the sound check are logged
    // regardless.
    if (m_Logar) engine::Log::info("[KelsaCar] som: {}", texto);
}

} // namespace KelsaCarIntegration
