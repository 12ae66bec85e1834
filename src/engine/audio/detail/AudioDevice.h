#pragma once

#include <cstdint>

namespace engine {

class Mixer;

/// The system's sound output, which pulls the mixer on a thread of its own for as long as this lives.
class AudioDevice {
public:
    /// Throws when there is no output.
    explicit AudioDevice(Mixer& mixer);
    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    /// False once the device was unplugged or its server died.
    bool isAlive() const;
    void setSuspended(bool suspended);

private:
    std::uint32_t m_id = 0;
};

} // namespace engine
