#pragma once

#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/View.h"
#include "engine/render/detail/ViewUniforms.h"

#include <array>

namespace engine {

struct QualityLevel;

/// Lays the sun's shadow maps over a view: squares in the sun's frame, each a tile of one atlas. They keep their size
/// as the camera turns and move by whole texels, so that edges do not crawl.
class ShadowCascades {
public:
    static constexpr int kMost = 4;
    /// The far cascade's still casters are drawn anew at least every so many frames.
    static constexpr int kHeldFrames = 8;
    /// How far the eye, and the far square's middle, may move while that square is held, in metres.
    static constexpr float kHeldSlack = 3;

    struct Square {
        Vec2 center;
        float halfSize = 0;
    };

    /// What the far cascade keeps between the frames that draw its still casters: its square and the sun's frame.
    /// While the view stays within the square's margin, the picture of what stands still stays right, and only what
    /// moves is drawn over it.
    struct Held {
        Mat4 worldToSun;
        float nearest = 0;
        float farthest = 0;
        Square square;
        Vec3 shining;
        Vec3 eye;
        float distance = 0;
        int count = 0;
        int tileSize = 0;
        int age = 0;
        bool valid = false;
    };

    struct Cascade {
        Mat4 viewProjection;
        CullVolume volume;
        int tileX = 0; ///< In texels.
        int tileY = 0;
    };

    /// Fills the shadow fields of `uniforms`, whose sun direction it reads. With `held`, and more than one cascade,
    /// the far one is laid out to be held over frames, and `held` says how.
    ShadowCascades(const View& view, const QualityLevel& quality, ViewUniforms& uniforms, Held* held = nullptr);

    std::span<const Cascade> cascades() const { return std::span(m_cascades).first(m_count); }
    int atlasSize() const { return m_atlasSize; }
    int tileSize() const { return m_count == 1 ? m_atlasSize : m_atlasSize / 2; }
    /// Whether the far cascade is held, and whether its still casters must be drawn anew this frame.
    bool holdsFar() const { return m_holds; }
    bool redrawsFar() const { return m_redraws; }
    /// What the far cascade's still casters are gathered from, when they are drawn anew: all that may cast into it
    /// while it is held, whatever the view sees then.
    const CullVolume& lastingVolume() const { return m_lasting; }

private:
    void fitDepth(Vec3 shining, Vec3 eye, float distance);
    void describeDepth(float distance, ViewUniforms& uniforms) const;
    bool keeps(const Held& held, const View& view, float distance, Vec3 shining);
    Square squareAround(const View& view, float distance, float margin = 0) const;
    Mat4 projectionOnto(const Square& square) const;
    void describe(int index, const Square& square, ViewUniforms& uniforms) const;

    std::array<Cascade, kMost> m_cascades;
    int m_count;
    int m_atlasSize;
    Mat4 m_worldToSun;
    float m_nearest = 0;
    float m_farthest = 0;
    bool m_holds = false;
    bool m_redraws = false;
    CullVolume m_lasting;
};

} // namespace engine
