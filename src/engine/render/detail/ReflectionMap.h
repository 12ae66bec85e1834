#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/ViewUniforms.h"

namespace engine::gl {

/// The surroundings as a cube map, whose smaller levels serve rougher surfaces.
class ReflectionMap {
public:
    static constexpr int kSide = 128;
    static constexpr int kFaces = 6;

    /// A cube's faces are mirror images: draw them with the winding reversed.
    static Viewpoint faceViewpoint(int face, Vec3 position);
    Target faceTarget(int face);
    /// After the six faces have been drawn in this light.
    void finishCapture(const ViewUniforms& daylight);

    bool isCaptured() const { return m_captured; }
    /// Unscaled seconds since it was captured.
    double age() const;
    /// 0 while the light is what it was then; about 1 when it has nothing in common with that.
    float lightChange(const ViewUniforms& daylight) const;
    /// Whether it sent a binding: false when its unit held it already.
    bool bind();

private:
    void bindForUpload();

    Object<ObjectKind::Texture> m_cube;
    Framebuffer m_framebuffer;
    Renderbuffer m_depth;
    bool m_captured = false;
    double m_capturedAt = 0;
    ViewUniforms m_daylight;
};

} // namespace engine::gl
