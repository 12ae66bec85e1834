/*
 * Bends a two-bone limb towards a target with solveTwoBone(), then turns its end to match the
 * target.
 */
#include "engine/animation/constraints/TwoBoneConstraint.h"

#include "engine/animation/TwoBoneIk.h"
#include "engine/scene/Transform.h"

namespace engine {

void TwoBoneConstraint::setChainEndingAt(Transform& endBone) {
    end = &endBone;
    lower = endBone.parent();
    // A chain that is too short leaves a null here, and apply() then does nothing.
    upper = lower ? lower->parent() : nullptr;
}

void TwoBoneConstraint::apply(float amount) {
    if (!upper || !lower || !end || !target) return;
    TwoBoneGoal goal{.position = target->position(), .weight = amount};
    if (hint) {
        goal.hint = hint->position();
        goal.hintWeight = hintWeight * amount;
    }
    solveTwoBone(*upper, *lower, *end, goal);
    // Comes after the solve, which turns the parents and carries the end's world rotation along.
    end->setRotation(slerp(end->rotation(), target->rotation() * rotationOffset, rotationWeight * amount));
}

} // namespace engine
