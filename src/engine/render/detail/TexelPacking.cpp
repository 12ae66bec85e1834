/*
 * Converts pixels to the chip's two- or four-byte texels and makes the next smaller level of an
 * image. Callers halve the full-colour image first and pack each level afterwards, so rounding to
 * few bits happens once a level.
 */
#include "engine/render/detail/TexelPacking.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

/// To the nearest of `levels` steps.
uint16_t narrowed(uint8_t value, int levels) {
    // Adding 127 rounds to the nearest step: 128 in 32 levels gives (128 * 31 + 127) / 255 = 16,
    // and 255 gives 31, the highest.
    return static_cast<uint16_t>((value * (levels - 1) + 127) / 255);
}

} // namespace

int chipTexelBytes(TextureFormat format) {
    return format == TextureFormat::Rgba ? 4 : 2;
}

std::vector<uint8_t> chipTexels(std::span<const Color32> from, TextureFormat format) {
    if (format == TextureFormat::Rgba) {
        const auto bytes = std::as_bytes(from);
        const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
        return {first, first + bytes.size()};
    }
    std::vector<uint8_t> bytes(from.size() * 2);
    if (format == TextureFormat::Pair) {
        for (size_t i = 0; i < from.size(); ++i) {
            bytes[2 * i] = from[i].r;
            bytes[2 * i + 1] = from[i].g;
        }
        return bytes;
    }
    for (size_t i = 0; i < from.size(); ++i) {
        const Color32 c = from[i];
        // Red takes the top five bits in both layouts. The last bit of the second is alpha: 128
        // and above give 1, less gives 0.
        const uint16_t value =
            format == TextureFormat::Rgb565
                ? uint16_t(narrowed(c.r, 32) << 11 | narrowed(c.g, 64) << 5 | narrowed(c.b, 32))
                : uint16_t(narrowed(c.r, 32) << 11 | narrowed(c.g, 32) << 6 | narrowed(c.b, 32) << 1 | (c.a >> 7));
        // Written in the machine's byte order, as OpenGL reads packed 16-bit texels.
        std::memcpy(&bytes[2 * i], &value, 2);
    }
    return bytes;
}

int levelCount(int width, int height) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
}

Image halved(const Image& from) {
    Image to(std::max(1, from.width() / 2), std::max(1, from.height() / 2));
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            // Where a side is one texel long, the second sample falls back on the first, which
            // then counts twice.
            const int x1 = std::min(2 * x + 1, from.width() - 1), y1 = std::min(2 * y + 1, from.height() - 1);
            const Color32 a = from.at(2 * x, 2 * y), b = from.at(x1, 2 * y), c = from.at(2 * x, y1),
                          d = from.at(x1, y1);
            const auto mean = [](int p, int q, int r, int s) { return (p + q + r + s + 2) / 4; };
            to.at(x, y) = {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b),
                           mean(a.a, b.a, c.a, d.a)};
        }
    }
    return to;
}

} // namespace engine
