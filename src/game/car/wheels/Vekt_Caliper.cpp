/*
 * Hangs the caliper on a new pivot under the wheel collider, then moves that pivot after the wheel
 * in every late update. Without a wheel collider it logs an error and disables itself.
 */
#include "game/car/wheels/Vekt_Caliper.h"

#include "game/car/wheels/Vekt_WheelCollider.h"

void Vekt_Caliper::onCreate() {
    if (!wheelCollider) {
        Log::error("WheelCollider is not selected for this caliper named {}", name());
        setEnabled(false);
        return;
    }
    newPivot = SceneObject::create("Pivot_" + name(), wheelCollider)->transform();
    transform()->setParent(newPivot);
    defLocalRotation = newPivot->localRotation();
}

void Vekt_Caliper::onLateUpdate() {
    if (!wheelCollider || !wheelCollider->wheelModel || !wheelCollider->WheelCollider()) return;
    const WheelCollider& collider = *wheelCollider->WheelCollider();
    const float side = wheelCollider->IsOnTheLeft() ? -1 : 1;
    newPivot->setPosition(wheelCollider->wheelModel->position());
    // The position was just reset from the wheel model, so the half travel does not add up over
    // frames. Caster and camber change sign by side: a caster of 5 gives -5 on the left. Steering
    // is the same for both.
    newPivot->setLocalPose(newPivot->localPosition() + Vec3::up() * (collider.travel() / 2),
                           defLocalRotation * Quat::euler(side * wheelCollider->caster, collider.steerAngle(),
                                                          side * wheelCollider->camber));
}
