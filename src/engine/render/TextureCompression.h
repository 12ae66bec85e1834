#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Squeezes pictures into the blocks that every phone's chip samples as they are, on any thread.
namespace TextureCompression {

/// Whether a picture of that size can be compressed: both sides multiples of 4.
bool fits(int width, int height);
/// The blocks of `Etc2Rgb`, row of blocks by row of blocks from the bottom; alpha is dropped. Empty when it does
/// not fit.
std::vector<uint8_t> encodeEtc2Rgb(const Image& image);
/// The picture that a chip samples from those blocks; empty when they do not fill that size.
Image decodeEtc2Rgb(std::span<const uint8_t> blocks, int width, int height);
/// A texture of the picture's blocks, without mipmaps; null when it does not fit.
Asset<Texture> compress(const Image& image, TextureOptions options = {});

/// Bytes of the blocks of every level from `width` by `height` down to one texel; a level under 4 texels a side
/// takes a whole block, as the chip reads it.
size_t bytesWithLevels(int width, int height);
/// The blocks of each level in turn, from the picture itself down to one texel, each level the mean of the one above.
/// Empty when the picture does not fit.
std::vector<uint8_t> encodeEtc2RgbLevels(const Image& image);
/// A texture of the blocks of every level, for pictures seen from afar as well as near; null when it does not fit.
/// The levels are encoded across the cores.
Asset<Texture> compressWithLevels(const Image& image, TextureOptions options = {});

} // namespace TextureCompression
} // namespace engine
