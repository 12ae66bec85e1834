#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Bytes a texel takes on the graphics chip, for the formats that an image fills.
int chipTexelBytes(TextureFormat format);
/// The pixels as the chip stores them: four bytes for `Rgba`, two for `Pair`, `Rgb565` and `Rgb5A1`.
std::vector<uint8_t> chipTexels(std::span<const Color32> pixels, TextureFormat format);
/// The levels of a whole chain, down to one texel.
int levelCount(int width, int height);
/// The next smaller level, each texel the mean of up to four, from the full bytes: levels that the chip made from
/// two-byte texels would round each level's steps again.
Image halved(const Image& from);

} // namespace engine
