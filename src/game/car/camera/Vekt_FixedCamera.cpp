/*
 * Follows the active player camera's car from a standing point while canTrackNow is set. Each late
 * update derives the player camera's target field of view from the distance, looks slightly ahead
 * of the car, and takes a new spot once the car is beyond maxDistance.
 */
#include "game/car/camera/Vekt_FixedCamera.h"

#include "engine/physics/Collider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"

Ref<Vekt_CarController> Vekt_FixedCamera::TrackedCar() {
    if (!canTrackNow) return nullptr;
    const Ref<Vekt_Camera> rig = VektSceneManager()->activePlayerCamera;
    return rig ? rig->cameraTarget.playerVehicle : nullptr;
}

void Vekt_FixedCamera::onLateUpdate() {
    const Ref<Vekt_CarController> car = TrackedCar();
    if (!car) return;
    const Vec3 position = car->transform()->position();
    const Vec3 travel = car->transform()->forward() * car->absoluteSpeed();
    distance = (position - transform()->position()).length();

    const float widest = distance > maxDistance / 10 ? maximumFOV : 70;
    // With the defaults, 20 m gives a share of 20 * 1.5 / 50 = 0.6, so 60 - 40 * 0.6 = 36 degrees.
    // TrackedCar found a car, so the active camera exists here.
    VektSceneManager()->activePlayerCamera->targetFieldOfView =
        math::lerp(widest, minimumFOV, distance * 1.5f / maxDistance);
    targetPosition = position + travel * 0.025f;
    transform()->translate(-travel / 50 * Time::delta());
    transform()->lookAt(targetPosition);
    if (distance > maxDistance) ChangePosition();
}

void Vekt_FixedCamera::ChangePosition() {
    const Ref<Vekt_CarController> car = TrackedCar();
    if (!car) return;
    const Ref<Transform> body = car->transform();
    const Vec3 ahead = Quat::angleAxis(Random::range(-15.0f, 15.0f), body->up()) * body->forward();

    const int count = Physics::raycastAll(body->position(), ahead, raycastHitsBuffer, maxDistance,
                                          Physics::kDefaultMask, Triggers::Ignore);
    for (const RayHit& hit : std::span(raycastHitsBuffer).first(count)) {
        // The ray starts at the car itself, so its own colliders are passed over.
        if (hit.collider->transform()->isChildOf(body.get())) continue;
        transform()->setPosition(hit.point);
        transform()->lookAt(body->position());
        transform()->translate({0, 0, 3});
        return;
    }
    // No obstacle: 45 m ahead with the default reach and at most 7.5 m up is still within
    // maxDistance, so this move does not at once call for another.
    transform()->setPosition(body->position() + Vec3{0, Random::range(2.5f, 7.5f), 0} + ahead * maxDistance * 0.9f);
}
