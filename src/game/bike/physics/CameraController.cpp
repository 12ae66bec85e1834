/*
 * Ties the view to the bike's speed and lets the player step through a set of cameras. `onStart`
 * leaves one camera active and records what each follows, so that another system can redirect the
 * whole set and later hand it back. `onUpdate` then switches first, shakes second and sets the
 * field of view last, so a newly chosen camera gets both effects in the same frame.
 */
#include "game/bike/physics/CameraController.h"

#include "engine/input/Keyboard.h"
#include "framework/camera_rig/VirtualCamera.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/UiButton_Lqm_Pro.h"

namespace Brivo_Pro {

using camera_rig::VirtualCamera;

void CameraController::onCreate() {
    // Detached, this object stays active when the crash code deactivates the bike's.
    transform()->setParent(nullptr);
    NameAfterBike();
}

void CameraController::NameAfterBike() {
    constexpr std::string_view kPrefix = "Lqm_Pro";
    if (!bikeController) return;
    const std::string& bike = bikeController->name();
    object()->setName("CameraController_" + bike.substr(bike.starts_with(kPrefix) ? kPrefix.size() : 0));
}

void CameraController::onStart() {
    // Sized like `cameras`, so an empty slot keeps a null entry and the indices stay aligned.
    initialCameraFollowTargets.assign(cameras.size(), nullptr);
    initialCameraLookAtTargets.assign(cameras.size(), nullptr);
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (!cameras[i]) continue;
        cameras[i]->object()->setActive(int(i) == currentCameraIndex);
        initialCameraFollowTargets[i] = cameras[i]->follow;
        initialCameraLookAtTargets[i] = cameras[i]->lookAt;
    }
}

void CameraController::onUpdate() {
    if (!bikeController) return;
    if (Keyboard::pressed(switchCameraKey) || (switchCameraButton && switchCameraButton->isPressed)) SwitchCamera();
    const float speed = bikeController->localBikeVelocity.length();
    // A crash deactivates the bike, which ends the shake whatever its last velocity was.
    if (speed > speedThresholdForShake && bikeController->isActiveAndEnabled())
        UpdateShake(speed);
    else if (isShaking)
        StopShake();
    UpdateFOV(speed);
}

Ref<VirtualCamera> CameraController::CurrentCamera() const {
    return currentCameraIndex >= 0 && currentCameraIndex < int(cameras.size()) ? cameras[currentCameraIndex] : nullptr;
}

void CameraController::SetCameratarget(Ref<Transform> follow, Ref<Transform> lookAt) {
    // Inactive cameras are redirected too, so a switch in mid-crash keeps the same target.
    for (const Ref<VirtualCamera>& camera : cameras) {
        if (!camera) continue;
        camera->follow = follow;
        camera->lookAt = lookAt;
    }
    StopShake();
}

void CameraController::resetCameratarget() {
    // Before `onStart` the saved lists are empty, and the shorter length makes this restore
    // nothing.
    for (size_t i = 0; i < math::min(cameras.size(), initialCameraFollowTargets.size()); ++i) {
        if (!cameras[i]) continue;
        cameras[i]->follow = initialCameraFollowTargets[i];
        cameras[i]->lookAt = initialCameraLookAtTargets[i];
    }
    StopShake();
}

void CameraController::SwitchCamera() {
    if (!CurrentCamera()) return;
    CurrentCamera()->object()->setActive(false);
    currentCameraIndex = (currentCameraIndex + 1) % int(cameras.size());
    if (CurrentCamera()) CurrentCamera()->object()->setActive(true);
    StopShake();
}

void CameraController::UpdateShake(float speed) {
    isShaking = true;
    const Ref<VirtualCamera> camera = CurrentCamera();
    if (!camera) return;
    // With a threshold of 50 and a top speed of 80, 65 m/s gives 0.5, which halves both the
    // amplitude and the frequency.
    const float share = math::inverseLerp(speedThresholdForShake, bikeController->bikeSettings.maxSpeed, speed);
    camera->noise.amplitude = shakeAmplitude * share;
    camera->noise.frequency = shakeFrequency * share;
}

void CameraController::StopShake() {
    isShaking = false;
    for (const Ref<VirtualCamera>& camera : cameras) {
        if (camera) camera->noise.amplitude = camera->noise.frequency = 0;
    }
}

void CameraController::UpdateFOV(float speed) {
    const Ref<VirtualCamera> camera = CurrentCamera();
    if (!camera) return;
    const float wanted = math::lerp(minFOV, maxFOV, math::inverseLerp(0, bikeController->bikeSettings.maxSpeed, speed));
    // At 40 of 80 m/s the default target is 70, and a 0.02 s frame closes a tenth of the gap, from
    // 60 to 61. One value serves every camera, so a switch causes no jump.
    smoothFOV = math::lerp(smoothFOV, wanted, Time::delta() * FOV_smoother);
    camera->lens.fieldOfView = smoothFOV;
}

} // namespace Brivo_Pro
