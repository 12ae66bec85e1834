#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace Brivo_Pro {

/// Names the bodies of a humanoid ragdoll.
class RagdollReference : public Behaviour {
public:
    Ref<RigidBody> hips, chest, head;
    Ref<RigidBody> leftUpperLeg, leftLowerLeg, leftFoot;
    Ref<RigidBody> rightUpperLeg, rightLowerLeg, rightFoot;
    Ref<RigidBody> leftUpperArm, leftLowerArm, leftHand;
    Ref<RigidBody> rightUpperArm, rightLowerArm, rightHand;
};

} // namespace Brivo_Pro
