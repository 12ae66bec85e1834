/*
 * Gives traffic cars engine and horn clips from the sound library and ties their volume range to
 * the effects setting. A check runs once a second and goes through the cars only when the effects
 * factor or the fleet's version has changed. A car gets its clips and distances once, the first
 * time it is met, while its volumes are rewritten on each such pass. Without the main engine clip
 * the cars are left as they are.
 */
#include "game/boot/ambience/TrafegoComSomReal.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/Som.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace KelsaSom {
namespace {

// Both limits are for an effects factor of 1.
constexpr float k_VolumeMaximo = 0.25f;
constexpr float k_VolumeMinimo = 0.035f;
constexpr float k_DistanciaMinima = 4;
constexpr float k_DistanciaMaxima = 50;
constexpr float k_Intervalo = 1;

Static<Ref<TrafegoComSomReal>> s_Instancia;

// A car with any other engine clip keeps it.
bool EhGenerico(const Asset<SoundClip>& clipe) {
    return !clipe || clipe->name() == "Engine_High" || clipe->name() == "Engine_Low" || clipe->name() == "Engine_Idle";
}

bool EhPesado(Qzt_VehicleTypes::VehicleType tipo) {
    using enum Qzt_VehicleTypes::VehicleType;
    return tipo == Medium || tipo == Heavy || tipo == Bus || tipo == Van;
}

// A source that was silent gets the clip but is not started. Leaving early when the clip is
// already there avoids restarting a running engine.
void Trocar(const Ref<SoundSource>& fonte, const Asset<SoundClip>& clipe) {
    if (!fonte || !clipe || fonte->clip() == clipe) return;
    const bool tocava = fonte->isPlaying();
    fonte->setClip(clipe);
    fonte->setReverbZoneMix(1);
    if (!tocava) return;
    fonte->play();
    fonte->setTime(Random::range(0, math::max(0, clipe->length() - 0.05f))); // Or neighbours would beat in step.
}

// The distances go to the car's fields and also to the sources it already has, any of which may be
// missing.
void AproximarAsFontes(Qzt_CarController& carro) {
    carro.minAudioRadius = k_DistanciaMinima;
    carro.maxAudioRadius = k_DistanciaMaxima;
    for (const Ref<SoundSource>& fonte : {carro.engineSoundOnSource, carro.engineSoundOffSource, carro.hornSource}) {
        if (!fonte) continue;
        fonte->setMinDistance(k_DistanciaMinima);
        fonte->setMaxDistance(k_DistanciaMaxima);
    }
}

} // namespace

void TrafegoComSomReal::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Som do Trafego", CriarSozinho);
}

void TrafegoComSomReal::NoBoot() {
    *s_Instancia = nullptr;
}

void TrafegoComSomReal::onCreate() {
    // Passed only because the call takes it; the cars' loudness comes from the limits above.
    float volume = 1;
    m_Acelerando = Som::Clipe("trafego.motor.medio", volume);
    m_Aliviando = Som::Clipe("trafego.motor.lento", volume);
    m_Pesado = Som::Clipe("trafego.caminhao", volume);
    m_Buzina = Som::Clipe("carro.buzina", volume);
}

void TrafegoComSomReal::onUpdate() {
    using KelsaVeiculos::Frota;
    // Unscaled time keeps the checks going when the game's clock is slowed or stopped.
    if (Time::unscaledNow() < m_Proxima) return;
    m_Proxima = Time::unscaledNow() + k_Intervalo;
    if (!m_Acelerando) return;

    const float fator = KelsaUI::ConfiguracoesAudio::FatorEfeitos();
    // A new fleet version has to pass even at the same volume, or cars that joined since would
    // keep their old sounds.
    if (math::approximately(fator, m_UltimoFator) && Frota::Versao() == m_VersaoDaFrota) return;
    m_UltimoFator = fator;
    m_VersaoDaFrota = Frota::Versao();

    for (const Ref<Qzt_CarController>& carro : Frota::Trafego()) {
        if (!carro) continue;
        // The insertion succeeds only for a car not met before.
        if (m_Feitos.insert(carro).second) {
            TrocarOsClipes(*carro);
            AproximarAsFontes(*carro);
        }
        // Computed from the constants and not from the car's current values, so repeated passes do
        // not compound: a factor of 0.5 gives 0.0175 to 0.125.
        carro->minAudioVolume = k_VolumeMinimo * fator;
        carro->maxAudioVolume = k_VolumeMaximo * fator;
    }
}

void TrafegoComSomReal::TrocarOsClipes(Qzt_CarController& carro) const {
    if (EhGenerico(carro.engineSoundOn)) {
        // A heavy vehicle uses one clip both on and off the throttle. If that clip is missing it
        // sounds like a car, and a missing off-throttle clip falls back to the main one.
        const bool pesado = m_Pesado && EhPesado(carro.vehicleType);
        carro.engineSoundOn = pesado ? m_Pesado : m_Acelerando;
        carro.engineSoundOff = pesado ? m_Pesado : m_Aliviando ? m_Aliviando : m_Acelerando;
        Trocar(carro.engineSoundOnSource, carro.engineSoundOn);
        Trocar(carro.engineSoundOffSource, carro.engineSoundOff);
    }
    if (!m_Buzina) return;
    carro.horn = m_Buzina;
    // The car's field is set even when it has no horn source yet.
    if (carro.hornSource) carro.hornSource->setClip(m_Buzina);
}

} // namespace KelsaSom
