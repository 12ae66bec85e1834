#pragma once

#include "engine/Prelude.h"

namespace onfoot {

class CharacterMotor;

/// Where a character must stand, and the way he must face, before an ability starts.
class ApproachPoint : public Behaviour {
public:
    /// In the object's space.
    Vec3 offset;
    float yawOffset = 0;
    /// Metres across the ground, and degrees.
    float distanceTolerance = 0.1f;
    float angleTolerance = 5;
    bool requiresGround = true;
    /// Whether he is set exactly on the point once within the tolerances.
    bool precise = true;

    Vec3 targetPosition() const { return transform()->transformPoint(offset); }
    Quat targetRotation() const { return transform()->rotation() * Quat::angleAxis(yawOffset, Vec3::up()); }
    bool isReachedBy(const CharacterMotor& character) const;

    /// Null when none of them exists.
    static Ref<ApproachPoint> nearest(const std::vector<Ref<ApproachPoint>>& points, Vec3 position);
};

} // namespace onfoot
