/*
 * Decodes sound files on one background thread into a ring for each streamed voice. open() makes a
 * reader and registers it; the thread then calls fill() on the living readers in turn, while the
 * audio thread reads frames and releases them. The written and released counts run from the start
 * of reading and do not wrap, so their difference is what the ring holds. The decoder keeps weak
 * pointers between rounds, so dropping a reader elsewhere ends its decoding.
 */
#include "engine/audio/mixing/Stream.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sndfile.h>
#include <thread>
#include <utility>

namespace engine {
namespace {

constexpr int kFramesPerRead = 2048;

/// One thread decodes for every streamed voice. Only the main thread and this one take its lock; the audio thread
/// never does.
class Decoder {
public:
    static Decoder& get() {
        static Decoder decoder;
        return decoder;
    }

    void follow(const std::shared_ptr<StreamReader>& reader) {
        {
            const std::scoped_lock lock(m_lock);
            m_readers.push_back(reader);
            // The thread starts with the first reader, so a program without streams has none.
            if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_one();
    }

    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        std::unique_lock lock(m_lock);
        // Polls, giving up the lock between looks because run() needs it to gather its readers.
        // After 200 ms it returns even if some are not ready.
        while (std::chrono::steady_clock::now() < deadline) {
            const bool ready = std::ranges::all_of(m_readers, [](const std::weak_ptr<StreamReader>& weak) {
                const auto reader = weak.lock();
                return !reader || reader->ready();
            });
            if (ready) return;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            lock.lock();
        }
    }

    ~Decoder() {
        {
            const std::scoped_lock lock(m_lock);
            // Set under the lock, so that run() cannot miss it between its test and its wait.
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void run() {
        std::vector<std::shared_ptr<StreamReader>> live;
        std::unique_lock lock(m_lock);
        while (!m_stopping) {
            live.clear();
            std::erase_if(m_readers, [&](const std::weak_ptr<StreamReader>& weak) {
                auto reader = weak.lock();
                if (!reader) return true;
                live.push_back(std::move(reader));
                return false;
            });
            // Files are read without the lock, so follow() need not wait for a disk. The strong
            // pointers in `live` keep the readers alive meanwhile.
            lock.unlock();
            bool busy = false;
            for (const auto& reader : live) busy |= reader->fill();
            // A reader let go here is closed here, off the main thread.
            live.clear();
            lock.lock();
            // Nothing signals that a ring has gained room, so an idle thread looks again after
            // about 2 ms.
            if (!busy) m_wake.wait_for(lock, std::chrono::milliseconds(2));
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<std::weak_ptr<StreamReader>> m_readers;
    std::thread m_thread;
    bool m_stopping = false;
};

} // namespace

struct StreamReader::File {
    SF_INFO info{};
    SNDFILE* handle = nullptr;
    ~File() {
        if (handle) sf_close(handle);
    }
};

std::shared_ptr<StreamReader> StreamSource::open(int position) const {
    auto reader = std::make_shared<StreamReader>(*this, position);
    Decoder::get().follow(reader);
    return reader;
}

StreamReader::StreamReader(const StreamSource& source, int position)
    : m_path(source.path), m_channels(source.channels), m_position(std::max(position, 0)),
      m_ring(size_t(kRingFrames) * source.channels), m_chunk(size_t(kFramesPerRead) * source.fileChannels) {}

// Defined here because File must be complete where its unique_ptr is destroyed.
StreamReader::~StreamReader() = default;

void StreamReader::settleAll() {
    Decoder::get().settle();
}

bool StreamReader::ready() const {
    return failed() || written() - m_released.load(std::memory_order_acquire) >= kRingFrames / 2;
}

bool StreamReader::fill() {
    if (failed()) return false;
    if (!m_opened) {
        m_opened = true;
        m_file = std::make_unique<File>();
        m_file->handle = sf_open(m_path.c_str(), SFM_READ, &m_file->info);
        // m_chunk was sized from the source's channel count. A file that has more would overrun
        // it, so the reader fails instead.
        const bool fits = m_file->handle && size_t(m_file->info.channels) * kFramesPerRead <= m_chunk.size();
        if (!fits || (m_position > 0 && sf_seek(m_file->handle, m_position, SEEK_SET) < 0)) {
            m_failed.store(true, std::memory_order_release);
            return false;
        }
    }
    bool decoded = false;
    const int fileChannels = m_file->info.channels;
    std::int64_t written = m_written.load(std::memory_order_relaxed);
    bool wrapped = false;
    for (;;) {
        // With 40000 written and 10000 released, 2768 frames are free: a read of up to 2048, then
        // the rest.
        const std::int64_t room = kRingFrames - (written - m_released.load(std::memory_order_acquire));
        const sf_count_t wanted = std::min<std::int64_t>(room, kFramesPerRead);
        if (wanted <= 0) break;
        const sf_count_t got = sf_readf_float(m_file->handle, m_chunk.data(), wanted);
        if (got <= 0) {
            // The end, or a damaged stretch that the decoder gave up on: either way the file goes on from its start.
            if (m_endsAt.load(std::memory_order_relaxed) < 0) m_endsAt.store(written, std::memory_order_release);
            // A second empty read in a row means that even the file's start gives nothing, so the
            // reader fails rather than loop for ever.
            if (std::exchange(wrapped, true) || sf_seek(m_file->handle, 0, SEEK_SET) < 0) {
                m_failed.store(true, std::memory_order_release);
                break;
            }
            continue;
        }
        wrapped = false;
        for (sf_count_t frame = 0; frame < got; ++frame, ++written)
            for (int channel = 0; channel < m_channels; ++channel)
                m_ring[size_t(written & (kRingFrames - 1)) * m_channels + channel] =
                    m_chunk[size_t(frame) * fileChannels + channel];
        // Published after the samples and after an end mark that precedes them, so whoever sees
        // these frames through written() also sees their data and endsAt().
        m_written.store(written, std::memory_order_release);
        decoded = true;
    }
    return decoded;
}

} // namespace engine
