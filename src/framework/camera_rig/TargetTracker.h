#pragma once

#include "engine/Prelude.h"

namespace camera_rig {

/// The axes in which a camera's offset from its target is measured.
enum class FollowFrame {
    Target,        ///< The target's own, tilt and all.
    TargetHeading, ///< The way the target faces, kept level.
    Trailing,      ///< The way from the camera to the target, kept level: the camera is dragged along.
    World
};

/// Lags smoothly behind a target's position and heading.
class TargetTracker {
public:
    FollowFrame frame = FollowFrame::TargetHeading;
    /// Seconds to catch up sideways, vertically and lengthways.
    Vec3 positionDamping{0.1f, 0.3f, 0.1f};
    /// Seconds to catch up with a turn.
    float rotationDamping = 0.8f;

    /// A trailing camera is towed as if on a rope `towLength` long. A negative `delta` snaps.
    const Pose& follow(const Transform& target, float towLength, float delta);
    void shift(Vec3 offset) { m_pose.position += offset; }

private:
    Quat wantedRotation(const Transform& target, float towLength, bool snapping) const;

    Pose m_pose;
};

} // namespace camera_rig
