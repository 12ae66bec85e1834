/*
 * Turns a bone from its animated rotation so that its aim axis points at the target, within a
 * limit.
 */
#include "engine/animation/constraints/AimConstraint.h"

#include "engine/scene/Transform.h"

namespace engine {

void AimConstraint::apply(float amount) {
    if (!bone || !target) return;
    const Quat animated = bone->rotation();
    const Quat aimed = Quat::fromTo(animated * aimAxis, target->position() - bone->position()) * animated;
    // The limit applies before the amount: 90 degrees off with a limit of 60 and an amount of 0.5
    // turns the bone by 30.
    bone->setRotation(slerp(animated, rotateTowards(animated, aimed, widestTurn), amount));
}

} // namespace engine
