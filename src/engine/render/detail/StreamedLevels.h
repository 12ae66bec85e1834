#pragma once

#include "engine/core/Jobs.h"
#include "engine/platform/SpillFile.h"
#include "engine/render/Texture.h"

#include <climits>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

/// Every level of a streamed texture, each squeezed by DEFLATE in the chip's own bytes, and what the streamer knows of
/// the texture. The copies stay while the chip holds a level too, so that letting a level go never reads it back from
/// the chip; they wait in the spill file. Workers that unsqueeze share it with the texture, which may go first.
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
    /// The level's bytes as the chip takes them; throws when its copy is damaged.
    std::vector<uint8_t> unsqueeze(int level) const;
    /// Replaces the level's copy.
    void keep(int level, std::span<const uint8_t> chipBytes);
    int64_t squeezedBytes() const;

    /// The streamer's, on the main thread.
    struct Watch {
        int asked = INT_MAX; ///< The finest level that a view asked for this frame.
        int held = INT_MAX;  ///< The finest asked lately, kept a while so that a turn of the head costs nothing.
        double heldSince = 0;
        double lastAsked = -1e9;
        int desired = 0;
        int target = 0;
        /// A copy would not unsqueeze: the texture keeps the levels that it has.
        bool damaged = false;
        /// Unsqueezing levels from `jobTop` for a finer top.
        Task job;
        int jobTop = -1;
        std::shared_ptr<std::vector<std::vector<uint8_t>>> unpacked;
    };
    Watch watch;

private:
    TextureFormat m_format;
    std::vector<std::pair<int, int>> m_sizes;
    mutable std::mutex m_mutex;
    std::vector<SpilledBytes> m_squeezed;
};

} // namespace engine
