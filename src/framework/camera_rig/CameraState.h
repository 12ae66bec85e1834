#pragma once

#include "engine/Prelude.h"

namespace camera_rig {

struct Lens {
    float fieldOfView = 60; ///< Vertical, in degrees.
    float nearPlane = 0.1f;
    float farPlane = 1000;
};

/// Where a virtual camera would film from. Extensions and noise leave the raw pose alone and add corrections.
struct CameraState {
    Vec3 rawPosition;
    Quat rawRotation;
    Vec3 positionCorrection;
    /// In the camera's own axes.
    Quat rotationCorrection;
    /// The point being looked at, when the camera has a target.
    std::optional<Vec3> lookPoint;
    Lens lens;

    Vec3 position() const { return rawPosition + positionCorrection; }
    Quat rotation() const { return rawRotation * rotationCorrection; }
};

/// The share of a gap to close in `delta` seconds so that 99 % is closed in `seconds`. A negative delta snaps.
inline float dampedShare(float seconds, float delta) {
    constexpr float kLogOfOneHundred = 4.605f;
    return delta < 0 || seconds <= 0 ? 1 : 1 - std::exp(-kLogOfOneHundred * delta / seconds);
}

} // namespace camera_rig
