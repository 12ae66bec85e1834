/*
 * Blends a bone's world position and rotation towards a pose fixed in the target's axes.
 */
#include "engine/animation/constraints/ParentConstraint.h"

#include "engine/scene/Transform.h"

namespace engine {

void ParentConstraint::apply(float amount) {
    if (!bone || !target) return;
    // The offset is turned with the target, so the bone swings around it.
    bone->setPosition(lerp(bone->position(), target->position() + target->rotation() * positionOffset, amount));
    bone->setRotation(slerp(bone->rotation(), target->rotation() * rotationOffset, amount));
}

} // namespace engine
