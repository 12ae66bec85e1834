#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

/// What decides whether a renderer shows, apart from the frustum.
struct Visibility {
    LayerMask layer = 0; ///< Empty while it is hidden.
    Vec3 center;         ///< Where its level of detail is measured.
    /// Its level's range, as the height of the view at that place.
    float nearestSquared = 0;
    float farthestSquared = math::kInfinity;
    float drawDistanceSquared = math::kInfinity;
    float sizeSquared = math::kInfinity; ///< Infinite when it is never too small to draw.
};

/// One look at the world: a camera's, or one side of a probe's.
struct View {
    View(const CameraSettings& settings, const Pose& pose, float aspect);
    View(const CameraSettings& settings, const Viewpoint& viewpoint, float aspect);

    static Mat4 projectionOf(const CameraSettings& settings, float aspect);

    /// The view's height at that point, squared, by which a level of detail is chosen.
    float spanSquaredAt(Vec3 center) const {
        return (center - eye.position).lengthSquared() * m_growthSquared + m_spanSquared;
    }
    bool admits(const Visibility& limits, const Bounds& box) const {
        if (!(limits.layer & settings.layerMask)) return false;
        const float spanSquared = spanSquaredAt(limits.center);
        return spanSquared >= limits.nearestSquared && spanSquared < limits.farthestSquared &&
               spanSquared * m_smallestSquared <= limits.sizeSquared &&
               (limits.drawDistanceSquared == math::kInfinity ||
                box.distanceSquared(eye.position) <= limits.drawDistanceSquared);
    }
    /// Whether it admits every box that holds `part`, with the limits that `limits`, those of `part`, become for
    /// that box: only its size differs, and its centre where the level is measured there (`centred`). `margin`
    /// metres, and a thousandth of the size, are left for the rounding of that box.
    bool admitsAllHolding(const Visibility& limits, const Bounds& part, bool centred, float margin) const;

    CameraSettings settings;
    Viewpoint eye;
    float aspect;
    Mat4 worldToView;
    Mat4 projection;
    Frustum frustum;
    bool staticOnly = false;
    /// The camera that looks, for what its views keep from frame to frame; only ever compared. None for a probe.
    const void* looker = nullptr;

private:
    // The view's height in metres: how it grows with distance, or what it always is.
    float m_growthSquared = 0;
    float m_spanSquared = 0;
    float m_smallestSquared = 0;
};

} // namespace engine
