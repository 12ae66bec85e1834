/*
 * Blends a bone's world rotation towards the target's, with the offset applied in the target's
 * axes.
 */
#include "engine/animation/constraints/RotationConstraint.h"

#include "engine/scene/Transform.h"

namespace engine {

void RotationConstraint::apply(float amount) {
    if (bone && target) bone->setRotation(slerp(bone->rotation(), target->rotation() * rotationOffset, amount));
}

} // namespace engine
