/*
 * Times how long the car stays below a set speed, then switches its controller off and pushes it
 * backwards. The physics step measures the stall and applies the push, while onUpdate ages the
 * running routines and hands control back when they end. TakingReverse links the two.
 */
#include "game/kits/dravo/ReverseWhenStuck.h"

#include "engine/physics/RigidBody.h"
#include "game/kits/dravo/AiCarContrtoller.h"

namespace Dravo {

void ReverseWhenStuck::onStart() {
    controller = get<AiCarContrtoller>();
    rb = get<RigidBody>();
    if (!controller || !rb)
        Log::warning("ReverseWhenStuck on {} needs the car's controller and rigid body beside it: it never reverses.",
                     object()->name());
}

void ReverseWhenStuck::onPhysicsStep() {
    if (!controller || !rb) return;
    const float dt = Time::physicsStep();
    velocity = rb->velocity().length();
    if (velocity < minVelocityToReverse)
        timeToStartReverse += dt;
    else
        timeToStartReverse = 0;
    if (timeToStartReverse > reverseStartTime) {
        startReverse();
        // Counting starts again from zero, so a car still stuck must wait the full time before
        // another routine begins.
        timeToStartReverse = 0;
    }
    if (TakingReverse) TakeReverse(dt);
}

void ReverseWhenStuck::TakeReverse(float dt) {
    // The controller is switched off at this point, so its velocity is refreshed here for the
    // wheels and the reverse curve to use.
    controller->carVelocity = transform()->inverseTransformDirection(rb->velocity());
    controller->tireVisuals();
    speedValue = controller->accelerationForce * dt * 1000 *
                 controller->ReverseCurve.evaluate(math::abs(controller->carVelocity.z) / 100);
    const Transform& point = groundCheck ? *groundCheck : *transform();
    rb->addForceAt(-point.forward() * speedValue, point.position());
}

void ReverseWhenStuck::startReverse() {
    // A full list only happens with a reverse time many times the wait; the newest would end last anyway.
    if (m_routines == int(m_elapsed.size())) --m_routines;
    float& elapsed = m_elapsed[size_t(m_routines)];
    elapsed = 0;
    // The first step runs at once, so the controller is already off when the push begins in this
    // same physics step.
    if (reverseStep(elapsed)) ++m_routines;
}

bool ReverseWhenStuck::reverseStep(float& elapsed) {
    if (elapsed < reverseTime) {
        TakingReverse = true;
        if (controller) controller->setEnabled(false);
        elapsed += Time::delta();
        return true;
    }
    TakingReverse = false;
    if (controller) controller->setEnabled(true);
    timeToStartReverse = 0;
    return false;
}

void ReverseWhenStuck::onUpdate() {
    int kept = 0;
    // Older routines come first and end first. When one ends it switches the controller on, and a
    // newer one later in the loop switches it off again, so this order must be kept. Survivors
    // move down in place, which works because kept never passes index.
    for (int index = 0; index < m_routines; ++index)
        if (reverseStep(m_elapsed[size_t(index)])) m_elapsed[size_t(kept++)] = m_elapsed[size_t(index)];
    m_routines = kept;
}

void ReverseWhenStuck::onDisable() {
    // Switched off halfway, it gives the car back at once rather than leave the controller off for good.
    if (m_routines == 0) return;
    // With no routine running, the controller's state is left untouched, since something else may
    // have set it.
    m_routines = 0;
    TakingReverse = false;
    if (controller) controller->setEnabled(true);
}

} // namespace Dravo
