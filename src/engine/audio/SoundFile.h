#pragma once

#include "engine/core/Asset.h"

#include <memory>
#include <span>
#include <stdexcept>

namespace engine {

class SoundClip;

struct SoundFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Decodes a whole WAV, Ogg, FLAC or MP3 file; any thread. Channels beyond the first two are dropped.
/// Throws SoundFileError for a file that is missing, damaged or too long to hold.
Asset<SoundClip> readSoundFile(const std::string& path);

/// Reads only the header of a WAV, Ogg or MP3 file, for a clip that decodes it while it plays; any thread. Throws
/// SoundFileError for a file that is missing, damaged or holds no sound.
Asset<SoundClip> openSoundStream(const std::string& path, std::string name);

/// Writes a 16-bit WAV file, which is playable after every write. Throws SoundFileError when it cannot.
class WavWriter {
public:
    WavWriter(const std::string& path, int channels, int sampleRate);
    ~WavWriter();

    void write(std::span<const float> interleaved);

private:
    struct File;
    std::unique_ptr<File> m_file;
};

} // namespace engine
