#pragma once

#include "engine/render/VolumeTexture.h"
#include "engine/render/detail/Gl.h"

namespace engine::gl {

/// A volume's twin on the graphics chip.
class VolumeObject {
public:
    /// Brought up to date with the volume's texels, and bound to the unit. Whether it sent a binding: false when the
    /// unit held it already.
    static bool bind(const VolumeTexture& volume, int unit);
    /// A single clear texel, for a volume property that has none.
    static bool bindBlank(int unit);

    ~VolumeObject();

private:
    void allocate(const VolumeTexture& volume);

    Object<ObjectKind::Texture> m_texture;
    int m_width = 0, m_height = 0, m_depth = 0;
    uint32_t m_version = 0;
};

} // namespace engine::gl
