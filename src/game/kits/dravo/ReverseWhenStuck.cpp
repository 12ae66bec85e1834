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
        startRoutine(startReverse());
        timeToStartReverse = 0;
    }
    if (TakingReverse) TakeReverse(dt);
}

void ReverseWhenStuck::TakeReverse(float dt) {
    controller->carVelocity = transform()->inverseTransformDirection(rb->velocity());
    controller->tireVisuals();
    speedValue = controller->accelerationForce * dt * 1000 *
                 controller->ReverseCurve.evaluate(math::abs(controller->carVelocity.z) / 100);
    const Transform& point = groundCheck ? *groundCheck : *transform();
    rb->addForceAt(-point.forward() * speedValue, point.position());
}

Routine ReverseWhenStuck::startReverse() {
    float elapsed = 0;
    while (elapsed < reverseTime) {
        TakingReverse = true;
        if (controller) controller->setEnabled(false);
        elapsed += Time::delta();
        co_await nextFrame();
    }
    TakingReverse = false;
    if (controller) controller->setEnabled(true);
    timeToStartReverse = 0;
}

} // namespace Dravo
