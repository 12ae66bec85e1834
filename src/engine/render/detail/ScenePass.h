#pragma once

#include "engine/render/detail/OcclusionMap.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/ReflectionMap.h"
#include "engine/render/detail/SceneLighting.h"
#include "engine/render/detail/ShadowCascades.h"
#include "engine/render/detail/ViewCuller.h"

namespace engine {

/// Draws the world as light: shadow maps, solid things, the sky, then what is transparent.
class ScenePass {
public:
    explicit ScenePass(Painter& painter);
    ~ScenePass();

    /// Brings the sky's reflections up to date, and those of one probe that the view sees.
    void updateReflections(const View& view);
    /// Where a view is drawn: as light, for a camera's passes that follow or for a probe; or as finished pixels,
    /// each shader grading its own, straight into the screen or a picture of its colours.
    enum class Into : uint8_t { Light, Probe, Pixels };

    /// Leaves the view's uniforms set, for the passes that follow.
    void draw(const View& view, const gl::Target& target, Into into = Into::Light);
    /// Gives back the sun's maps, made again by the next view that draws shadows.
    void releaseShadowMaps();

private:
    const Material& sky() const;
    void captureSky(const CameraSettings& camera, const ViewUniforms& daylight);
    void captureProbe(ReflectionProbe& probe, const ViewUniforms& daylight);
    /// Gives the width of the filter to read them with, 0 when there are none.
    int drawShadows(const View& view, ViewUniforms& uniforms);
    gl::Target shadowAtlas(int size);
    /// The far cascade while it is held: what stood still, drawn on the frames that redraw it into a picture of its
    /// own and copied into the tile each frame, and over it what moves.
    void drawHeldCascade(const ShadowCascades& layout, const gl::Target& tile, ViewUniforms& fromSun);
    gl::Target heldMap(int size);
    /// At a level that does not hold the far cascade, its picture goes.
    void releaseHeldMap();
    void releaseShadowAtlas();
    /// Lends the shadow map a picture to count its pixels in.
    void countShadows(int size);

    Painter& m_painter;
    ViewCuller m_culler;
    DrawList m_list;
    OcclusionMap m_occlusion;
    std::vector<const DrawCommand*> m_early; ///< Whose depth goes first.
    SceneLighting m_lighting;
    Asset<Material> m_defaultSky;
    bool m_defaultSkyMayBeLinked = true;
    Asset<Material> m_skyline;
    gl::ReflectionMap m_skyReflections;
    const Material* m_reflectedSky = nullptr; ///< Only ever compared.
    gl::Object<gl::ObjectKind::Texture> m_shadowMap;
    gl::Framebuffer m_shadowFramebuffer;
    int m_shadowMapSize = 0;
    bool m_shadowMapClear = false; ///< Cleared and left so while the sun is too faint to cast.
    /// Given to the shadow map only while pixels are counted, which needs colour to count in.
    gl::Object<gl::ObjectKind::Texture> m_shadowCount;
    int m_shadowCountSize = 0;
    ShadowCascades::Held m_held;
    const void* m_heldFor = nullptr; ///< The camera whose view it is.
    gl::Object<gl::ObjectKind::Texture> m_heldMap;
    gl::Framebuffer m_heldFramebuffer;
    int m_heldMapSize = 0;
    /// Renderers and the versions of their transforms: those in the held picture, and those that cast into the far
    /// cascade in the last frame and this one, which tell what stands still.
    using Casters = std::vector<std::pair<const Renderer*, uint32_t>>;
    Casters m_heldCasters;
    Casters m_seen;
    Casters m_seenNow;
};

} // namespace engine
