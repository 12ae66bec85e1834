/*
 * Holds a rider model's constraints and the transforms that they follow, as plain references with
 * no logic; whoever uses them must expect unassigned ones.
 */
#pragma once

#include "engine/Prelude.h"

namespace engine {
// Declarations are enough for the references below, and keep the constraint headers out of this
// one.
class AimConstraint;
class ParentConstraint;
class RotationConstraint;
class TwoBoneConstraint;
} // namespace engine

namespace Brivo_Pro {

/// Names the constraints of a rider model and their targets.
class BikerRigReferences : public Behaviour {
public:
    Ref<ParentConstraint> hipRig;
    Ref<RotationConstraint> spineRootRig;
    Ref<RotationConstraint> spineTipRig;
    Ref<TwoBoneConstraint> RightLegRig;
    Ref<TwoBoneConstraint> LeftLegRig;
    Ref<TwoBoneConstraint> RightHandRig;
    Ref<TwoBoneConstraint> LeftHandRig;
    Ref<AimConstraint> headRig;

    Ref<Transform> hipTarget;
    Ref<Transform> spineRootTarget;
    Ref<Transform> spineTipTarget;
    Ref<Transform> rightLegTarget;
    // A two-bone limb has a hint beside its target: the target places the end, the hint decides
    // which way the middle joint bends.
    Ref<Transform> rightLegHint;
    Ref<Transform> leftLegTarget;
    Ref<Transform> leftLegHint;
    Ref<Transform> rightHandTarget;
    Ref<Transform> rightHandHint;
    Ref<Transform> leftHandTarget;
    Ref<Transform> leftHandHint;
    Ref<Transform> headLookAtTarget;
};

} // namespace Brivo_Pro
