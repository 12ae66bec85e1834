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

/// Turns anti-aliased coverage into a signed distance field `reduction` times smaller, with a margin of `spread` texels
/// on every side. The outline lies at one half; the range ends `spread` texels inside (255) and outside (0) of it.
GreyImage distanceField(const GreyImage& coverage, int reduction, int spread);

} // namespace engine
