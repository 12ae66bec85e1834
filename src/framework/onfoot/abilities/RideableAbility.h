#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// Lets a character, such as a horse, be ridden; it is active while it is. Riders mount from its approach points, each
/// of which has a trigger collider on its object.
class RideableAbility : public Ability {
public:
    /// Where the rider's root is held.
    Ref<Transform> saddle;
    /// Metres a second.
    float walkSpeed = 2.6f;
    float runSpeed = 9;
    /// Degrees a second.
    float turnSpeed = 110;

    /// What the rider asks for: a way in the world, at most 1 long.
    void guide(Vec3 direction, bool runs);

    int priority() const override { return ability_priority::kRun; }
    bool isConcurrent() const override { return true; }

protected:
    void steer(MoveIntent& intent) override;
    void updateRotation() override;
    void stopped() override { guide({}, false); }

private:
    Vec3 m_direction;
    bool m_runs = false;
};

} // namespace onfoot
