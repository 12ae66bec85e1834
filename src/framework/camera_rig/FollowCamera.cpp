/*
 * Swings the offset about the vertical by the orbit angle, then places it in the tracker's frame.
 */
#include "framework/camera_rig/FollowCamera.h"

namespace camera_rig {

Vec3 FollowCamera::place(float delta) {
    if (orbit) orbit->update(delta);
    const Quat swing = Quat::angleAxis(orbit ? orbit->value : 0, Vec3::up());
    return tracker.follow(*follow, offset.flat().length(), delta).transformPoint(swing * offset);
}

} // namespace camera_rig
