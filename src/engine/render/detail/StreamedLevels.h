#pragma once

#include "engine/core/Jobs.h"
#include "engine/render/Texture.h"

#include <climits>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

/// The levels of a streamed texture that are not on the graphics chip, each squeezed by DEFLATE in the chip's own
/// bytes, and what the streamer knows of the texture. Workers that squeeze or unsqueeze share it with the texture,
/// which may go first.
class StreamedLevels {
public:
    /// Makes and squeezes every level, on the calling thread.
    StreamedLevels(const Image& image, TextureFormat format);

    TextureFormat format() const { return m_format; }
    int count() const { return static_cast<int>(m_sizes.size()); }
    int width(int level) const { return m_sizes[level].first; }
    int height(int level) const { return m_sizes[level].second; }
    int64_t chipBytes(int level) const;
    /// Of the levels from `top` to the smallest.
    int64_t chipBytesFrom(int top) const;

    // Safe on any thread.
    bool holds(int level) const;
    /// The level's bytes as the chip takes them; throws when it is not held or is damaged.
    std::vector<uint8_t> unsqueeze(int level) const;
    void keep(int level, std::span<const uint8_t> chipBytes);
    /// Once the chip has it.
    void forget(int level);
    int64_t squeezedBytes() const;

    /// The streamer's, on the main thread.
    struct Watch {
        int asked = INT_MAX; ///< The finest level that a view asked for this frame.
        int held = INT_MAX;  ///< The finest asked lately, kept a while so that a turn of the head costs nothing.
        double heldSince = 0;
        double lastAsked = -1e9;
        int desired = 0;
        int target = 0;
        /// Unsqueezing levels from `jobTop` for a finer top, or squeezing what the chip let go.
        Task job;
        int jobTop = -1;
        std::shared_ptr<std::vector<std::vector<uint8_t>>> unpacked;
    };
    Watch watch;

private:
    TextureFormat m_format;
    std::vector<std::pair<int, int>> m_sizes;
    mutable std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_squeezed; ///< Empty where the chip holds the level.
};

} // namespace engine
