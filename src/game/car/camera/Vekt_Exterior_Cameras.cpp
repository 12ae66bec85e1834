/*
 * Ties the hood camera to its car through a joint, and switches off interpolation on either
 * camera's body one physics step after FixShake is called. The wheel camera turns it on again a
 * step later. The accessors search the children on first use, switched-off ones included, and keep
 * what they find.
 */
#include "game/car/camera/Vekt_Exterior_Cameras.h"

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"

void Vekt_HoodCamera::onStart() {
    const Ref<Joint> joint = get<Joint>();
    if (!joint || joint->connectedBody()) return;
    if (const Ref<Vekt_CarController> car = CarController()) {
        joint->setConnectedBody(car->Rigid());
        // The camera's weight must not pull on the car.
        joint->setMassScales(1, 0);
        return;
    }
    Log::error("Hood camera on {} has a ConfigurableJoint with no connected body. Removing joint and rigidbody.",
               transform()->root()->name());
    // With no car there is nothing to fasten the joint to, so it goes first, then the body it
    // acted on.
    destroy(joint);
    if (const Ref<RigidBody> body = get<RigidBody>()) destroy(body);
}

void Vekt_HoodCamera::FixShake() {
    if (get<RigidBody>()) startRoutine(FixingShake());
}

Routine Vekt_HoodCamera::FixingShake() {
    co_await physicsStep();
    if (const Ref<RigidBody> body = get<RigidBody>()) body->setInterpolated(false);
}

void Vekt_WheelCamera::FixShake() {
    if (get<RigidBody>()) startRoutine(FixingShake());
}

Routine Vekt_WheelCamera::FixingShake() {
    const Ref<RigidBody> body = get<RigidBody>();
    // The body is held across both waits and may be destroyed meanwhile, hence the test after
    // each.
    co_await physicsStep();
    if (body) body->setInterpolated(false);
    co_await physicsStep();
    if (body) body->setInterpolated(true);
}

Ref<Vekt_HoodCamera> Vekt_Exterior_Cameras::HoodCamera() {
    if (!_hoodCamera) _hoodCamera = getInChildren<Vekt_HoodCamera>(Inactive::Include);
    return _hoodCamera;
}

Ref<Vekt_WheelCamera> Vekt_Exterior_Cameras::WheelCamera() {
    if (!_wheelCamera) _wheelCamera = getInChildren<Vekt_WheelCamera>(Inactive::Include);
    return _wheelCamera;
}
