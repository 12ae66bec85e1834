#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// One byte a pixel, row 0 at the bottom.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    GreyImage() = default;
    GreyImage(int columns, int rows) : width(columns), height(rows), pixels(std::size_t(columns) * rows) {}

    std::uint8_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

/// A glyph's picture, and where its bottom-left corner lies from the pen, in pixels.
struct GlyphImage {
    GreyImage image;
    int left = 0;
    int bottom = 0;
};

} // namespace engine
