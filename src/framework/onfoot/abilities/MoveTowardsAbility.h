#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// Walks the character straight to an approach point, turns him as it says, and starts the ability that waits for that.
class MoveTowardsAbility : public Ability {
public:
    /// Metres a second.
    float speed = 2.6f;
    /// He gives up after so many seconds without getting nearer.
    float stuckTimeout = 1;
    /// Whether giving up puts him on the point all the same.
    bool teleportsWhenStuck = true;
    /// Whether the player's gameplay input is off during the walk.
    bool blocksGameplayInput = false;

    /// `onArrival` may be null. False when the walk cannot start.
    bool walkTo(Ref<ApproachPoint> point, Ref<Ability> onArrival = nullptr);
    /// The same with a point of the ability's own.
    bool walkTo(Vec3 position, Quat rotation);

    /// Both are null while inactive.
    Ref<ApproachPoint> target() const { return m_target; }
    Ref<Ability> arrivalAbility() const { return m_onArrival; }

    int priority() const override { return ability_priority::kMoveTowards; }
    bool canStart() override { return m_target != nullptr; }

    void onDestroy();

protected:
    void started() override;
    void updateActive() override;
    void steer(MoveIntent& intent) override;
    void stopped() override;

private:
    Vec3 gap() const;
    bool isStuck();
    void arrive(Vec3 position);

    Ref<ApproachPoint> m_target;
    Ref<Ability> m_onArrival;
    Transient<Ref<ApproachPoint>> m_ownPoint;
    float m_nearest = 0;
    float m_nearestAt = 0;
    bool m_tookInput = false;
};

} // namespace onfoot
