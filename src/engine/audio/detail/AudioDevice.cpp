#include "engine/audio/detail/AudioDevice.h"

#include "engine/audio/mixing/Mixer.h"

#include <SDL.h>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

/// 11 ms: short enough for the throttle to feel immediate, long enough for a busy phone.
constexpr Uint16 kBufferFrames = 2 * kBlockFrames;

void pull(void* mixer, Uint8* bytes, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size_t(size) / sizeof(float)});
}

void ignoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

/// On a machine with no sound card the sound library prints a screenful of its own errors as the device is sought,
/// though all it means is the one warning that the game then gives. SDL opens the library by name as well, and gets
/// this same copy of it.
void quietenSoundLibrary() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(ignoreSoundLibraryMessage);
}

} // namespace

AudioDevice::AudioDevice(Mixer& mixer) {
    quietenSoundLibrary();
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
