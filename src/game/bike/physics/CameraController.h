#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace camera_rig {
class VirtualCamera;
}

namespace Brivo_Pro {

class BrivoBikeController;
class UiButton_Lqm_Pro;

/// A bike's set of cameras, one active at a time, which widens and then shakes with speed. It leaves the bike's
/// hierarchy when created.
class CameraController : public Behaviour {
public:
    std::vector<Ref<camera_rig::VirtualCamera>> cameras;
    Ref<BrivoBikeController> bikeController;
    float speedThresholdForShake = 50; ///< m/s
    float shakeAmplitude = 1.2f;
    float shakeFrequency = 2;
    Key switchCameraKey = Key::C;
    Ref<UiButton_Lqm_Pro> switchCameraButton;
    float minFOV = 60; ///< At rest.
    float maxFOV = 80; ///< At the top speed.
    float FOV_smoother = 5;
    int currentCameraIndex = 0;

    void onCreate();
    void onStart();
    void onUpdate();

    void NameAfterBike();
    void SetCameratarget(Ref<Transform> follow, Ref<Transform> lookAt);
    void resetCameratarget();
    void SwitchCamera();
    void UpdateShake(float speed);
    void StopShake();
    void UpdateFOV(float speed);

private:
    Ref<camera_rig::VirtualCamera> CurrentCamera() const;

    std::vector<Ref<Transform>> initialCameraFollowTargets;
    std::vector<Ref<Transform>> initialCameraLookAtTargets;
    bool isShaking = false;
    float smoothFOV = 60;
};

} // namespace Brivo_Pro
