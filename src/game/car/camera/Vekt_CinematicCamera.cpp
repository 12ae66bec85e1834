/*
 * Keeps the camera ten units off the player's car: the rotation eases towards the car's reverse
 * heading, and the position is then derived from that rotation.
 */
#include "game/car/camera/Vekt_CinematicCamera.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"

Ref<Transform> Vekt_CinematicCamera::Pivot() {
    if (!pivot) pivot = SceneObject::create("Pivot", this);
    return pivot->transform();
}

void Vekt_CinematicCamera::onUpdate() {
    const Ref<Vekt_Camera> rig = VektSceneManager()->activePlayerCamera;
    if (!rig || !rig->cameraTarget.playerVehicle) return;
    const Ref<Transform> car = rig->cameraTarget.playerVehicle->transform();
    const Vec3 own = transform()->eulerAngles();
    // Only yaw follows the car; pitch and roll stay its own. At car yaw 0 this faces 180, which
    // puts the camera ten units ahead.
    const Quat facing = Quat::euler(own.x, car->eulerAngles().y + 180, own.z);
    transform()->setRotation(slerp(transform()->rotation(), facing, Time::delta() * 3));
    targetPosition = car->position() - transform()->forward() * 10;
    transform()->setPosition(targetPosition);
}

void Vekt_FOVForCinematicCamera::onUpdate() {
    if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}
