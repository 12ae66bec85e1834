#pragma once

#include "game/kits/kqo/core/KqoTPSAction.h"

namespace KqoTPS::ActionScripts {
class DriveVehicles;
}

namespace KqoTPS::FX {

/// Bends a seated driver's pose to his vehicle in the animator's pass: hands on the wheel, feet on the pedals or on
/// the ground at a standstill, knees out in fast turns, the spine leaning with the drive and the head into the turn.
class ProceduralDrivingAnimation : public KqoTPSActions::KqoTPSAction {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    Ref<ActionScripts::DriveVehicles> DriveAbility;
    bool Enabled = true;
    bool FootPlacer = false;
    Ref<Transform> LeftFootTargetPosition;
    Ref<Transform> RightFootTargetPosition;
    LayerMask GroundLayer = 0;
    bool SpineLean = true;
    float LeanDirection = 0.2f;
    Axis ForwardLeanAxis = Axis::X;
    Axis SidesLeanAxis = Axis::Z;
    bool InvertForwardLean = false;
    bool InvertSideLean = false;

    /// The world axis, turned round when inverted; zero for a value outside the list.
    static Vec3 AxisVector(Axis axis, bool invert);

    void onStart();
    /// Called by the animated model's relay in the animator's pass.
    void AnimatorIk();
};

/// Carries the animator's pass of the model to the driving animation on the character.
class ProceduralDrivingIk : public Behaviour {
public:
    static constexpr int kOrder = 50; // after the character's own aim and gaze

    Ref<ProceduralDrivingAnimation> Driving;

    void onAnimatorIk(int layer);
};

} // namespace KqoTPS::FX
