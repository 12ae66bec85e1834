#pragma once

#include "engine/math/Vec.h"

#include <cmath>

namespace engine {

/// A tyre's grip, as a share of its load, by slip: it rises to the extremum, then falls to the asymptote.
struct FrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.75f;
    float stiffness = 1; ///< A factor on the whole curve.

    /// For a slip of either sign. Inline: every tyre asks for it several times in each sub-step.
    float grip(float slip) const {
        const float size = std::abs(slip);
        if (size < extremumSlip) {
            // Steep at first and level at the top, like a real tyre.
            const float toPeak = 1 - size / extremumSlip;
            return stiffness * extremumValue * (1 - toPeak * toPeak);
        }
        if (size >= asymptoteSlip) return stiffness * asymptoteValue;
        const float past = (size - extremumSlip) / (asymptoteSlip - extremumSlip);
        return stiffness * std::lerp(extremumValue, asymptoteValue, past * past * (3 - 2 * past));
    }
};

/// The spring and damper above a wheel.
struct Suspension {
    float spring = 35000; ///< N/m
    float damper = 4500;  ///< N·s/m
    /// Where the wheel sits under the car's own weight: 0 is hanging at full travel, 1 is fully compressed.
    float targetPosition = 0.5f;
};

/// All that a WheelCollider is set to. Lengths grow with its object's y scale.
struct WheelSettings {
    Vec3 center;               ///< The hub when fully compressed; it hangs down from here.
    float radius = 0.5f;       ///< m
    float travel = 0.3f;       ///< m
    float mass = 20;           ///< kg; only for its spin
    float spinDamping = 0.25f; ///< N·m for each rad/s
    float forceHeight = 0;     ///< m above the ground at which its forces act; higher rolls the car less
    Suspension suspension;
    FrictionCurve forwardFriction;
    FrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f};

    float motorTorque = 0; ///< N·m; positive drives forwards
    float brakeTorque = 0; ///< N·m
    float steerAngle = 0;  ///< degrees; positive turns right
};

} // namespace engine
