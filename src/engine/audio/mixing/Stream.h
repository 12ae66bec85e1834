#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class StreamReader;

/// A sound file that is decoded while it plays, never held whole. Each voice reads it through a reader of its own.
struct StreamSource {
    std::string path;
    int channels = 1;     ///< Kept: 1 or 2.
    int fileChannels = 1; ///< In the file.
    int sampleRate = 0;
    int frames = 0; ///< An MP3's is an estimate.

    /// Main thread. The decoding thread opens the file and fills the reader from `position` on; at the file's end it
    /// goes on from the start, so that a loop has no gap.
    std::shared_ptr<StreamReader> open(int position) const;
};

/// One voice's window on a streamed file: a ring that the decoding thread fills and the audio thread empties. Neither
/// side locks, waits or allocates; the ring is made with the reader.
class StreamReader {
public:
    static constexpr int kRingFrames = 1 << 15;

    StreamReader(const StreamSource& source, int position);
    ~StreamReader();

    int channels() const { return m_channels; }
    /// Frames from the start of reading that the ring holds; the audio thread may read from `released()` up to it.
    std::int64_t written() const { return m_written.load(std::memory_order_acquire); }
    std::int64_t released() const { return m_released.load(std::memory_order_relaxed); }
    /// Frames from the start of reading at which the file first ended, or -1 while not reached.
    std::int64_t endsAt() const { return m_endsAt.load(std::memory_order_acquire); }
    bool failed() const { return m_failed.load(std::memory_order_acquire); }
    /// The sample `frame` frames from the start of reading, which must lie in the readable span.
    float at(std::int64_t frame, int channel) const {
        return m_ring[size_t(frame & (kRingFrames - 1)) * m_channels + channel];
    }
    /// Audio thread: the ring may reuse every frame before this one.
    void release(std::int64_t frame) { m_released.store(frame, std::memory_order_release); }

    /// Decoding thread: true when it decoded anything.
    bool fill();
    /// Half its ring is ahead of the voice, or it failed.
    bool ready() const;

    /// Main thread, on a virtual clock only: waits a little for every reader to be ready, so that a scripted run
    /// sounds the same every time. The real clock never waits.
    static void settleAll();

private:
    struct File;

    const std::string m_path;
    const int m_channels;
    const int m_position;
    std::vector<float> m_ring;
    std::vector<float> m_chunk;
    std::unique_ptr<File> m_file;
    bool m_opened = false;
    std::atomic<std::int64_t> m_written = 0;
    std::atomic<std::int64_t> m_released = 0;
    std::atomic<std::int64_t> m_endsAt = -1;
    std::atomic<bool> m_failed = false;
};

} // namespace engine
