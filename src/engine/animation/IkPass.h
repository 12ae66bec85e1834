#pragma once

#include "engine/animation/HumanPoser.h"

namespace engine {

/// Where a hand or a foot should go, in world space. The rotation is that of the bone itself.
struct IkGoal {
    Vec3 position{};
    Quat rotation = Quat::identity();
    float positionWeight = 0;
    float rotationWeight = 0;
    /// A point for the elbow or knee to aim at.
    Vec3 hint{};
    float hintWeight = 0;
};

/// A world point to turn towards, and how the turn is shared.
struct LookGoal {
    Vec3 target{};
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    /// 0 lets the gaze go anywhere, 0.5 up to 90 degrees from the body's front, 1 nowhere.
    float clamp = 0.5f;
};

/// The goals of one frame. An animator starts them on the animated pose with no weight, lets `onAnimatorIk` hooks
/// change them, and then solves them.
class IkPass {
public:
    IkGoal& goal(Limb limb) { return m_goals[indexOf(limb)]; }
    const IkGoal& goal(Limb limb) const { return m_goals[indexOf(limb)]; }
    LookGoal& look() { return m_look; }

    void begin(const HumanPoser& body);
    void solve(const HumanPoser& body) const;

private:
    void solveLook(const HumanPoser& body) const;

    std::array<IkGoal, kLimbCount> m_goals;
    LookGoal m_look;
};

} // namespace engine
