#pragma once

#include "engine/math/Quat.h"
#include "engine/scene/Layers.h"

#include <optional>

namespace engine {

/// Motions that a body may not make: positions along the world's axes, rotations about its own. Combine with |.
enum class Freeze : uint8_t {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    Position = PositionX | PositionY | PositionZ,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation
};

constexpr Freeze operator|(Freeze a, Freeze b) {
    return Freeze(uint8_t(a) | uint8_t(b));
}
constexpr Freeze operator&(Freeze a, Freeze b) {
    return Freeze(uint8_t(a) & uint8_t(b));
}
constexpr Freeze operator~(Freeze a) {
    return Freeze(~uint8_t(a)) & Freeze::All;
}

/// The principal moments of inertia in kg·m², and their axes in the body's space.
struct Inertia {
    Vec3 moments = Vec3::one();
    Quat axes;
};

/// What a RigidBody is set to, apart from how it is moving.
struct BodySettings {
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float maxSpin = 7;             ///< rad/s
    float maxSeparationSpeed = 10; ///< m/s at which it is pushed out of an overlap
    float sleepEnergy = 0.005f;    ///< J/kg below which it may fall asleep
    std::optional<Vec3> centerOfMass;
    std::optional<Inertia> inertia;
    LayerMask excludedLayers = 0;
    Freeze frozen = Freeze::None;
    bool usesGravity = true;
    bool kinematic = false;
    bool interpolated = false;
    bool continuous = false;
    bool collides = true;

    float wheelSubStepSpeed = 5; ///< m/s
    int wheelSubStepsBelow = 5;
    int wheelSubStepsAbove = 3;
};

} // namespace engine
