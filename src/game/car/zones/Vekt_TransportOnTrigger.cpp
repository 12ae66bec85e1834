/*
 * Sends a car whose solid collider enters the zone to the target transform, finding the car
 * through the collider's parents.
 */
#include "game/car/zones/Vekt_TransportOnTrigger.h"

#include "engine/physics/Collider.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"

void Vekt_TransportOnTrigger::onTriggerEnter(Ref<Collider> other) {
    if (!transportToHere || !other || other->isTrigger()) return;
    const Ref<Vekt_CarController> car = other->getInParent<Vekt_CarController>();
    if (!car) return;
    // Without resetRotation the car keeps its heading.
    const Quat rotation = (resetRotation ? transportToHere : car->transform())->rotation();
    Vekt::Transport(car, transportToHere->position(), rotation, resetVelocity);
}
