/*
 * Keeps a pose that chases the target, turning it first and then closing part of the remaining
 * distance. That pose is the only memory between calls. A negative delta makes the shares 1, so
 * the position lands on the target at once.
 */
#include "framework/camera_rig/TargetTracker.h"

#include "framework/camera_rig/CameraState.h"

namespace camera_rig {
namespace {

/// A target that points almost straight up or down has no heading to speak of.
constexpr float kShortestHeading = 0.05f;

} // namespace

Quat TargetTracker::wantedRotation(const Transform& target, float towLength, bool snapping) const {
    if (frame == FollowFrame::Target) return target.rotation();
    if (frame == FollowFrame::World) return Quat::identity();
    const bool towed = frame == FollowFrame::Trailing && !snapping;
    // A towed frame looks from the rope's far end, towLength behind the old pose, towards the
    // target's new position.
    const Vec3 heading = towed ? target.position() - m_pose.transformPoint(Vec3::back() * towLength) : target.forward();
    return heading.flat().length() < kShortestHeading ? m_pose.rotation : Quat::look(heading.flat());
}

const Pose& TargetTracker::follow(const Transform& target, float towLength, float delta) {
    const float turnShare = frame == FollowFrame::Trailing ? 1 : dampedShare(rotationDamping, delta);
    m_pose.rotation = slerp(m_pose.rotation, wantedRotation(target, towLength, delta < 0), turnShare);

    const Vec3 share(dampedShare(positionDamping.x, delta), dampedShare(positionDamping.y, delta),
                     dampedShare(positionDamping.z, delta));
    // The gap is measured in the axes of the turned pose, so a gap of (2, 0, 4) with shares of
    // (0.5, 1, 0.25) moves it by (1, 0, 1) there.
    m_pose.position = m_pose.transformPoint(m_pose.inverseTransformPoint(target.position()) * share);
    return m_pose;
}

} // namespace camera_rig
