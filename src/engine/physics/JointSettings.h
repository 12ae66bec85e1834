#pragma once

#include "engine/math/Vec.h"

#include <array>
#include <limits>
#include <optional>

namespace engine {

/// A joint's six motions, in its own frame: x is its axis, y its secondary axis.
enum class JointAxis { X, Y, Z, AboutX, AboutY, AboutZ };

enum class JointMotion { Locked, Limited, Free };

/// A spring and damper that pulls one motion towards a target. Off while both are 0.
struct JointDrive {
    float spring = 0; ///< N/m or N·m/rad
    float damper = 0; ///< N·s/m or N·m·s/rad
    float maxForce = std::numeric_limits<float>::infinity();
    float target = 0;         ///< metres or degrees
    float targetVelocity = 0; ///< the same, a second
};

/// One motion of the joint's own body against the connected one, measured from their pose when they were joined.
struct JointFreedom {
    JointMotion motion = JointMotion::Free;
    float low = 0, high = 0; ///< metres or degrees, used while Limited
    JointDrive drive;
};

/// All that a Joint is set to, but for the connected body.
struct JointSettings {
    static constexpr int kAxes = 6;

    // In the local space of the joint's object.
    Vec3 anchor;
    Vec3 axis = Vec3::right();
    Vec3 secondaryAxis = Vec3::up();
    /// In the connected body's local space, or the world's. Unset, it is wherever the anchor is when they are joined.
    std::optional<Vec3> connectedAnchor;

    std::array<JointFreedom, kAxes> freedoms;

    /// How readily each body gives way, as a factor on its inverse mass. At 0 the connected body does not feel the
    /// joint at all.
    float massScale = 1;
    float connectedMassScale = 1;
    bool collidesWithConnected = false;

    JointFreedom& operator[](JointAxis which) { return freedoms[size_t(which)]; }
    const JointFreedom& operator[](JointAxis which) const { return freedoms[size_t(which)]; }
};

} // namespace engine
