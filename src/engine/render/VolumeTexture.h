#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace gl {
class VolumeObject;
}

/// A block of RGBA texels, 8 bits a channel, that shaders read in three dimensions through a property declared
/// `volume`. Clamped at its faces, filtered between texels, without mipmaps. Edits reach the chip whole at its next
/// draw, so change it no more often than it must show.
class VolumeTexture : public Texture {
public:
    /// Starts clear. Each side is at least 1.
    VolumeTexture(int width, int height, int depth);
    ~VolumeTexture() override;

    static Asset<VolumeTexture> create(int width, int height, int depth);

    int depth() const { return m_depth; }
    /// Texel (x, y, z) is at x + width * (y + height * z).
    std::span<const Color32> texels() const { return m_texels; }
    /// Replaces every texel; `texels` holds width * height * depth of them.
    void setTexels(std::span<const Color32> texels);
    /// Counts the edits, so that the chip's copy knows when it is stale.
    uint32_t version() const { return m_version; }

private:
    friend class gl::VolumeObject;

    int m_depth = 1;
    std::vector<Color32> m_texels;
    uint32_t m_version = 1;
    mutable std::shared_ptr<gl::VolumeObject> m_chip;
};

} // namespace engine
