/*
 * Turns one image into a full chain of shrinking levels and keeps each as a DEFLATE copy in the
 * chip's own texel layout, to be unpacked or replaced later. The constructor fixes the sizes, so
 * size queries take no lock. The copies can change afterwards, so the methods that touch them
 * share one mutex.
 */
#include "engine/render/detail/StreamedLevels.h"

#include "engine/core/Deflate.h"
#include "engine/render/detail/TexelPacking.h"

#include <numeric>
#include <stdexcept>

namespace engine {
namespace {

// The fastest level: painted pictures are mostly runs of one colour, which it finds as well as any.
SpilledBytes squeeze(std::span<const uint8_t> bytes) {
    return SpilledBytes(Deflate::squeeze(bytes));
}

} // namespace

StreamedLevels::StreamedLevels(const Image& image, TextureFormat format) : m_format(format) {
    if (image.empty()) throw std::invalid_argument("a texture needs at least one pixel");
    // A 300 x 200 image gets bit_width(300) = 9 levels, from 300 texels wide down to one.
    const int levels = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(image.width(), image.height()))));
    std::vector<Image> smaller;
    m_sizes.emplace_back(image.width(), image.height());
    for (int index = 1; index < levels; ++index) {
        smaller.push_back(halved(index == 1 ? image : smaller.back()));
        m_sizes.emplace_back(smaller.back().width(), smaller.back().height());
    }
    // Sized before the jobs start, so that each job writes only its own element and needs no lock.
    m_squeezed.resize(levels);
    // The finest level is three quarters of the work: the others are squeezed beside it.
    Jobs::parallelFor(levels, [&](int index) {
        m_squeezed[index] = squeeze(chipTexels((index == 0 ? image : smaller[index - 1]).pixels(), format));
    });
}

int64_t StreamedLevels::chipBytes(int level) const {
    return int64_t(width(level)) * height(level) * chipTexelBytes(m_format);
}

int64_t StreamedLevels::chipBytesFrom(int top) const {
    int64_t bytes = 0;
    // A negative top counts as 0, and one past the last level gives 0 bytes.
    for (int level = std::max(top, 0); level < count(); ++level) bytes += chipBytes(level);
    return bytes;
}

std::vector<uint8_t> StreamedLevels::unsqueeze(int level) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(chipBytes(level)));
    std::vector<uint8_t> spilled;
    // Held through the unpacking, so that keep() cannot replace the copy while it is read.
    const std::scoped_lock lock(m_mutex);
    const auto squeezed = m_squeezed[level].view(spilled);
    if (!squeezed || !Deflate::unsqueeze(*squeezed, bytes))
        throw std::runtime_error("a squeezed level of a picture is damaged");
    return bytes;
}

void StreamedLevels::keep(int level, std::span<const uint8_t> chipBytes) {
    // Squeezed before the lock is taken, so that other threads wait only for the move.
    SpilledBytes squeezed = squeeze(chipBytes);
    const std::scoped_lock lock(m_mutex);
    m_squeezed[level] = std::move(squeezed);
}

int64_t StreamedLevels::squeezedBytes() const {
    const std::scoped_lock lock(m_mutex);
    return std::accumulate(m_squeezed.begin(), m_squeezed.end(), int64_t(0),
                           [](int64_t sum, const SpilledBytes& level) { return sum + int64_t(level.size()); });
}

} // namespace engine
