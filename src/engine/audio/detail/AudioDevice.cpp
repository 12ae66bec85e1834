#include "engine/audio/detail/AudioDevice.h"

#include "engine/audio/mixing/Mixer.h"

#include <SDL.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

/// 11 ms: short enough for the throttle to feel immediate, long enough for a busy phone.
constexpr Uint16 kBufferFrames = 2 * kBlockFrames;

void pull(void* mixer, Uint8* bytes, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size_t(size) / sizeof(float)});
}

} // namespace

AudioDevice::AudioDevice(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    const SDL_AudioSpec format{.freq = mixer.sampleRate(),
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = kBufferFrames,
                               .callback = pull,
                               .userdata = &mixer};
    m_id = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (m_id == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    setSuspended(false);
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::isAlive() const {
    return SDL_GetAudioDeviceStatus(m_id) != SDL_AUDIO_STOPPED;
}

void AudioDevice::setSuspended(bool suspended) {
    SDL_PauseAudioDevice(m_id, suspended);
}

} // namespace engine
