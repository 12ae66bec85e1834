/*
 * Holds a volume's texels in main memory beside a base texture that is made without pixels. The
 * count is fixed at construction; each replacement copies the whole block in and advances the
 * version.
 */
#include "engine/render/VolumeTexture.h"

#include "engine/render/detail/VolumeObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

VolumeTexture::VolumeTexture(int width, int height, int depth)
    : Texture(NoPixels{}, width, height,
              {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false}, TextureFormat::Rgba),
      m_depth(depth) {
    if (depth <= 0) throw std::invalid_argument("a volume needs at least one layer");
    // Widening the first factor makes the whole product `size_t`; 2048 a side is 2^33 texels,
    // beyond an `int`. The depth is checked before this, as a negative one would convert to a huge
    // count.
    m_texels.resize(static_cast<size_t>(width) * height * depth);
}

VolumeTexture::~VolumeTexture() = default;

Asset<VolumeTexture> VolumeTexture::create(int width, int height, int depth) {
    return makeAsset<VolumeTexture>(width, height, depth);
}

void VolumeTexture::setTexels(std::span<const Color32> texels) {
    // An 8 by 8 by 8 volume takes exactly 512 texels. A wrong count throws before anything
    // changes, so the version stays too.
    if (texels.size() != m_texels.size()) throw std::invalid_argument("a volume's texels keep their count");
    std::ranges::copy(texels, m_texels.begin());
    ++m_version;
}

} // namespace engine
