#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KqoTPS::ExtendedInverseKinematics {

/// The kit's limb placements on an animator's goals, for its inverse-kinematics pass.
class KqoInverseKinematicExtension {
public:
    static void SetLeftHandOn(engine::Animator& anim, const Transform& target, float IKWeight);
    static void SetRightHandOn(engine::Animator& anim, const Transform& target, float IKWeight);
    /// The knee aims at the animated object's position moved by `HintAjust` along its right, up and forward.
    static void SetLeftFootOn(engine::Animator& anim, const Transform& target, float IKWeight, Vec3 HintAjust,
                              float HintWeight);
    static void SetRightFootOn(engine::Animator& anim, const Transform& target, float IKWeight, Vec3 HintAjust,
                               float HintWeight);
    static void SetLeftFootOn(engine::Animator& anim, Vec3 position, Quat rotation, float IKWeight, Vec3 HintAjust,
                              float HintWeight);
    static void SetRightFootOn(engine::Animator& anim, Vec3 position, Quat rotation, float IKWeight, Vec3 HintAjust,
                               float HintWeight);
    /// Tilts the spine by `Direction` degrees scaled by the intensity and the weight (clamped to 0..1).
    static void SpineInclination(engine::Animator& anim, Vec3 Direction, float LeanIntensity, float Weight);
    static void NormalLookAt(engine::Animator& anim, Vec3 position, float Weight, float BodyWeight, float GlobalWeight);
};

} // namespace KqoTPS::ExtendedInverseKinematics
