/*
 * Reads sound files with libsndfile, either whole into a clip, block by block into a 16-bit WAV,
 * or just far enough to set up a stream. An OpenFile owns each handle and turns failures into a
 * SoundFileError that names the path. Both full readers run decode(), which keeps at most the
 * first two channels, and then ask isCutShort() whether the file held what it promised. Conversion
 * sends its blocks to a WavWriter, so it never holds the whole sound.
 */
#include "engine/audio/SoundFile.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/mixing/Stream.h"

#include <filesystem>
#include <fmt/core.h>
#include <sndfile.h>

namespace engine {
namespace {

constexpr sf_count_t kFramesPerRead = 4096;

class OpenFile {
public:
    OpenFile(const std::string& path, int mode, SF_INFO format = {})
        : info(format), m_path(path), m_handle(sf_open(path.c_str(), mode, &info), &sf_close) {
        // There is no handle to ask after a failed open; libsndfile gives the reason for a null
        // one.
        if (!m_handle) fail(sf_strerror(nullptr));
    }

    SNDFILE* handle() const { return m_handle.get(); }
    std::string message(std::string_view reason) const { return fmt::format("sound file '{}': {}", m_path, reason); }
    [[noreturn]] void fail(std::string_view reason) const { throw SoundFileError(message(reason)); }

    // Must stay declared before the handle: members are initialised in this order, and sf_open()
    // reads and fills `info`.
    SF_INFO info;

private:
    std::string m_path;
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> m_handle;
};

/// Hands each block decoded, with only the kept channels, to `take`; returns the samples kept.
template <class Take> size_t decode(const OpenFile& file, int keptChannels, size_t mostSamples, Take&& take) {
    // One block as wide as the file, and one with only the kept channels.
    std::vector<float> chunk(size_t(kFramesPerRead) * file.info.channels);
    std::vector<float> kept(size_t(kFramesPerRead) * keptChannels);
    size_t total = 0;
    // A read of 0 frames means either the end or an error, which is why sf_error() is asked after
    // the loop.
    while (const sf_count_t frames = sf_readf_float(file.handle(), chunk.data(), kFramesPerRead)) {
        const size_t samples = size_t(frames) * keptChannels;
        // Checked before the block is handed on, so `take` never receives more than the limit.
        if (total + samples > mostSamples) throw SoundTooLongError(file.message("too long"));
        // Keeping 2 of 6 channels, channel 1 of frame 1 moves from index 7 to index 3.
        for (sf_count_t frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < keptChannels; ++channel)
                kept[size_t(frame) * keptChannels + channel] = chunk[frame * file.info.channels + channel];
        // The span points into a buffer that the next read overwrites, so `take` must use or copy
        // it at once.
        take(std::span<const float>(kept.data(), samples));
        total += samples;
    }
    if (sf_error(file.handle()) != SF_ERR_NO_ERROR) file.fail(sf_strerror(file.handle()));
    return total;
}

/// Whether the file promised more than it holds, which the decoder lets pass.
bool isCutShort(const OpenFile& file, sf_count_t framesRead, const std::string& path) {
    const int container = file.info.format & SF_FORMAT_TYPEMASK;
    // An MP3's length is only an estimate.
    if (container != SF_FORMAT_MPEG && framesRead < file.info.frames) return true;

    // A recorder that could not seek back leaves a huge placeholder for the size.
    constexpr unsigned kUnknownSize = 0x7fff0000;
    SF_CHUNK_INFO chunk{.id = "data", .id_size = 4};
    const SF_CHUNK_ITERATOR* found = sf_get_chunk_iterator(file.handle(), &chunk);
    // Without a "data" chunk of known size there is nothing to compare, and the file passes.
    if (!found || sf_get_chunk_size(found, &chunk) != SF_ERR_NO_ERROR || chunk.datalen >= kUnknownSize) return false;
    std::error_code ignored;
    // A data chunk larger than the whole file cannot be complete. If the size cannot be read,
    // file_size() returns the largest value and the file passes.
    return chunk.datalen > std::filesystem::file_size(path, ignored);
}

} // namespace

Asset<SoundClip> readSoundFile(const std::string& path) {
    const OpenFile file(path, SFM_READ);
    const int channels = std::min(file.info.channels, 2);
    std::vector<float> samples;
    decode(file, channels, kMostSoundSamples,
           [&](std::span<const float> block) { samples.insert(samples.end(), block.begin(), block.end()); });
    if (isCutShort(file, sf_count_t(samples.size()) / channels, path)) file.fail("cut short");
    try {
        return SoundClip::fromSamples(std::filesystem::path(path).stem().string(), std::move(samples), channels,
                                      file.info.samplerate);
    } catch (const std::invalid_argument& error) {
        // Callers thus meet a SoundFileError here too, whether the decoder or the clip refused the
        // sound.
        file.fail(error.what());
    }
}

void decodeSoundFileToWav(const std::string& from, const std::string& to, size_t mostSamples) {
    const OpenFile file(from, SFM_READ);
    const int channels = std::min(file.info.channels, 2);
    // Tested before the writer exists, so a refusal here leaves `to` untouched.
    if (channels < 1 || file.info.samplerate < 1) file.fail("no sound in it");
    try {
        size_t samples = 0;
        {
            // The inner scope closes the WAV before the checks below, and an exception closes it
            // before the handler removes it.
            WavWriter wav(to, channels, file.info.samplerate);
            samples = decode(file, channels, mostSamples, [&](std::span<const float> block) { wav.write(block); });
        }
        if (samples == 0) file.fail("no sound in it");
        if (isCutShort(file, sf_count_t(samples) / channels, from)) file.fail("cut short");
    } catch (...) {
        std::error_code ignored;
        // Removes the partial output after any failure. The error code keeps a failed removal from
        // replacing the exception that is rethrown.
        std::filesystem::remove(to, ignored);
        throw;
    }
}

Asset<SoundClip> openSoundStream(const std::string& path, std::string name) {
    const OpenFile file(path, SFM_READ);
    if (file.info.frames < 1 || file.info.samplerate < 1) file.fail("no sound in it");
    if (file.info.frames > sf_count_t(kMostSoundSamples)) file.fail("too long");
    // The stream takes only the path and the format; this handle closes on return.
    auto stream = std::make_shared<StreamSource>();
    stream->path = path;
    // Both counts are kept, because blocks read from the file are still as wide as all its
    // channels.
    stream->fileChannels = file.info.channels;
    stream->channels = std::min(file.info.channels, 2);
    stream->sampleRate = file.info.samplerate;
    stream->frames = int(file.info.frames);
    // A first block proves that the decoder understands the body too, not only the header.
    std::vector<float> first(size_t(kFramesPerRead) * file.info.channels);
    if (sf_readf_float(file.handle(), first.data(), kFramesPerRead) <= 0) file.fail("no sound in it");
    try {
        return SoundClip::streamed(std::move(name), std::move(stream));
    } catch (const std::invalid_argument& error) {
        file.fail(error.what());
    }
}

struct WavWriter::File : OpenFile {
    using OpenFile::OpenFile;
};

WavWriter::WavWriter(const std::string& path, int channels, int sampleRate) {
    const SF_INFO format{.samplerate = sampleRate, .channels = channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    m_file = std::make_unique<File>(path, SFM_WRITE, format);
    // Samples beyond -1..1 are held at full scale instead of wrapping round in 16 bits.
    sf_command(m_file->handle(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The header is brought up to date with each write, so it matches the data even before the
    // file is closed.
    sf_command(m_file->handle(), SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
}

// Defined here, where File is complete, because destroying `m_file` needs its full type.
WavWriter::~WavWriter() = default;

void WavWriter::write(std::span<const float> interleaved) {
    // Counts single samples, not frames, so the span should hold whole frames. A short write
    // counts as a failure.
    const auto count = sf_count_t(interleaved.size());
    if (sf_write_float(m_file->handle(), interleaved.data(), count) != count)
        m_file->fail(sf_strerror(m_file->handle()));
}

} // namespace engine
