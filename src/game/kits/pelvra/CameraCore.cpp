/*
 * Moves the camera rig once per physics step. The two pivots turn first, then sweeps from the yaw
 * pivot decide how far back the camera may sit, and last the rig itself follows the target. Input
 * only adds to the yaw and pitch angles between steps; limits and rotation are applied here.
 */
#include "game/kits/pelvra/CameraCore.h"

#include "game/kits/pelvra/KitMath.h"

namespace Pelvra::Camera {

void CameraCore::onStart() {
    cameraObject = getInChildren<engine::Camera>();
    currentCamDistance = targetDistance;
    if (!cameraObject || !cameraPivot[0] || !cameraPivot[1])
        Log::warning("[Pelvra.Camera.CameraCore] {} lacks its camera or one of its two pivots: the rig stays put",
                     object()->name());
}

void CameraCore::onPhysicsStep() {
    if (!target || !cameraPivot[0] || !cameraPivot[1] || !cameraObject) return;
    const float dt = Time::delta();
    currentOffset = approach(currentOffset, targetOffset + targetOffsetModifer, smoothCameraRate);
    cameraPivot[0]->setLocalRotation(Quat::euler(0, cameraXAxis, 0));
    // The upper pitch limit starts at 0 and eases to 70, while the lower one is fixed at -60. The
    // clamped pitch is stored back, so input past a limit does not pile up.
    cameraZClamp = approach(cameraZClamp, 70.f, 8);
    cameraZAxis = math::clamp(cameraZAxis, -60.f, cameraZClamp);
    cameraPivot[1]->setLocalRotation(Quat::euler(cameraZAxis, 0, 0));

    const Ref<Transform> camera = cameraObject->transform();
    const Vec3 o = cameraPivot[0]->position();
    const Vec3 f = camera->forward(), r = camera->right();
    // A thin sweep straight back covers half the distance; only if it is clear does a wider one,
    // leaning to the shoulder, cover the whole.
    std::optional<RayHit> hit =
        Physics::sweep(Probe::sphere(o, 0.1f), -f, targetDistance * 0.5f, collisionLayers, Triggers::Ignore);
    if (!hit)
        hit = Physics::sweep(Probe::sphere(o, 0.2f), r * (currentOffset.x * 0.5f) - f, targetDistance, collisionLayers,
                             Triggers::Ignore);
    if (hit) {
        // A wall 1.2 from the pivot, with no modifier and a target distance of 2, gives 1.2 and a
        // local z goal of -0.9. The high rate pulls the camera in faster than the clear path lets
        // it out.
        currentCamDistance = math::clamp(distance(o, hit->point) - targetDistanceModifier, 0.1f, targetDistance);
        camera->setLocalPosition(approach(camera->localPosition(), Vec3{0, 0, 0.3f - currentCamDistance}, 100));
    } else {
        currentCamDistance = targetDistance - targetDistanceModifier;
        const Vec3 goal{useTargetOffset ? currentOffset.x : 0.f, 0, -currentCamDistance};
        camera->setLocalPosition(approach(camera->localPosition(), goal, 10));
    }

    const Ref<Transform> root = target->root();
    Vec3 p = target->position() + root->up() * (useTargetOffset ? currentOffset.y : 0.f);
    if (smoothCamera) p = approach(transform()->position(), p, smoothCameraRate);
    transform()->setPosition(p);

    // An all-zero modifier is no rotation at all, and leaves the camera as it is.
    if (dot(targetRotationModifier, targetRotationModifier) > 0)
        camera->setLocalRotation(nlerp(camera->localRotation(), targetRotationModifier, 2 * dt));
}

} // namespace Pelvra::Camera
