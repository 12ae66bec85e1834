/*
 * Places the camera round its target: the height axis picks a radius and height from the three
 * rings, and the heading turns that offset about the vertical.
 */
#include "framework/camera_rig/FreeLookCamera.h"

namespace camera_rig {
namespace {

/// The parabola through three values at 0, 0.5 and 1.
float throughThree(float bottom, float middle, float top, float t) {
    // At t = 0.25 the weights are 0.375, 0.75 and -0.125; a negative weight lets the curve bulge
    // past the rings.
    return bottom * (1 - t) * (1 - 2 * t) + middle * 4 * t * (1 - t) + top * t * (2 * t - 1);
}

} // namespace

Vec3 FreeLookCamera::place(float delta) {
    heading.update(delta);
    height.update(delta);
    const auto& [top, middle, bottom] = orbits;
    const float radius = throughThree(bottom.radius, middle.radius, top.radius, height.value);
    const Vec3 offset(0, throughThree(bottom.height, middle.height, top.height, height.value), -radius);
    return tracker.follow(*follow, radius, delta).transformPoint(Quat::angleAxis(heading.value, Vec3::up()) * offset);
}

} // namespace camera_rig
