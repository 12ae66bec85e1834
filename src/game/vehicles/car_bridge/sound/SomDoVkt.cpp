/*
 * Silences a car's own engine in two ways: the looping layers and the starter are muted on their
 * sources, while the gear and limiter clips are swapped out for empty lists and kept here until
 * DevolverOsCliques puts them back.
 */
#include "game/vehicles/car_bridge/sound/SomDoVkt.h"

#include "engine/audio/SoundSource.h"
#include "game/car/audio/Vekt_Audio.h"

namespace KelsaCarIntegration {

void SomDoVkt::CalarAsCamadas(bool calar) {
    if (!audio) return;
    for (const Vekt_Audio::EngineSound& camada : audio->engineSounds)
        for (const Ref<SoundSource>& fonte : {camada.audioSourceOn, camada.audioSourceOff})
            if (fonte) fonte->setMuted(calar);
}

void SomDoVkt::CalarAPartida(bool calar) {
    if (audio && audio->engineStart.audioSource) audio->engineStart.audioSource->setMuted(calar);
}

void SomDoVkt::TomarOsCliquesDaTroca() {
    // Only the first call takes the clips; a second would store the emptied list over them.
    if (audio && !m_Troca) m_Troca = std::exchange(audio->gearboxSound.audioClips, {});
}

void SomDoVkt::TomarOsCliquesDoLimitador() {
    if (audio && !m_Limitador) m_Limitador = std::exchange(audio->limiterSound.audioClips, {});
}

void SomDoVkt::DevolverOsCliques() {
    if (audio && m_Troca) audio->gearboxSound.audioClips = *m_Troca;
    if (audio && m_Limitador) audio->limiterSound.audioClips = *m_Limitador;
    m_Troca = m_Limitador = std::nullopt;
}

} // namespace KelsaCarIntegration
