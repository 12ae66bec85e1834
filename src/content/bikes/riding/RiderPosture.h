#pragma once

#include "content/bikes/BikeDimensions.h"

namespace content {

/// How the standard body sits on one bike, worked out from its seat, grips and pegs. All in the model's space; of a
/// pair, the right one is given.
struct RiderPosture {
    /// Degrees by which the upper spine pitches beyond the lower.
    static constexpr float kChestCurl = 10;

    struct Torso {
        engine::Pose hips;
        float pitch = 0; ///< Of the lower spine, in degrees forward.
    };

    Torso stopped;
    Torso riding;
    Torso fast;
    Torso inAir;
    Torso reversing;
    engine::Pose wrist;
    engine::Pose ankleOnPeg;
    engine::Pose ankleOnGround;
    engine::Vec3 elbowHint;
    engine::Vec3 kneeHint;

    explicit RiderPosture(const BikeDimensions& size);
};

/// The same pose on the bike's other side.
engine::Pose mirrored(const engine::Pose& pose);

} // namespace content
