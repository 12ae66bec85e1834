#pragma once

#include "engine/core/Asset.h"

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>

namespace engine {

class SoundClip;

struct SoundFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A file that decodes to more samples than a phone can hold or a decode may write.
struct SoundTooLongError : SoundFileError {
    using SoundFileError::SoundFileError;
};

/// About twenty minutes of stereo. A small compressed file can claim far more than a phone's memory holds.
inline constexpr std::size_t kMostSoundSamples = 120'000'000;

/// Decodes a whole WAV, Ogg, FLAC or MP3 file; any thread. Channels beyond the first two are dropped.
/// Throws SoundFileError for a file that is missing, damaged or too long to hold.
Asset<SoundClip> readSoundFile(const std::string& path);

/// Decodes a WAV, Ogg, FLAC or MP3 file a block at a time into a 16-bit WAV file at `to`, which streams however little
/// the source's own header tells; any thread. Throws SoundTooLongError past `mostSamples` and SoundFileError as
/// readSoundFile does, leaving nothing at `to`.
void decodeSoundFileToWav(const std::string& from, const std::string& to, std::size_t mostSamples = kMostSoundSamples);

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
