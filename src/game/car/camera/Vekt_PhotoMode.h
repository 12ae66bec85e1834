#pragma once

#include "game/car/Vekt_Singleton.h"

namespace engine {
class Camera;
}

class Vekt_Camera;

/// Freezes the game and hands the player a camera of his own around his car: it orbits, by hand or by itself, or flies
/// within reach of the car, and saves pictures. Its rates run on real time, since game time stands still.
class Vekt_PhotoMode : public Vekt_Singleton<Vekt_PhotoMode> {
public:
    enum class PhotoCameraMode { Orbit, FreeCam, AutoOrbit };

    PhotoCameraMode cameraMode = PhotoCameraMode::Orbit;
    float fieldOfView = 60;
    float minFOV = 20, maxFOV = 90;
    float orbitSensitivity = 0.3f; ///< Degrees for each unit of the mouse's axes.
    float zoomSpeed = 0.3f;        ///< Metres for each turn of the wheel.
    float minDistance = 2.5f, maxDistance = 20;
    float autoOrbitSpeed = 20;             ///< Degrees a second.
    float freeCamMoveSpeed = 3.6f;         ///< m/s.
    float freeCamBoostMultiplier = 3;      ///< While left Shift is held.
    float freeCamLookSensitivity = 0.036f; ///< Degrees a pixel.
    float freeCamMaxRadius = 40;           ///< From the car.
    // Fed by the panel's sticks and buttons.
    Vec2 touchLeftStick, touchRightStick;
    float touchElevation = 0;                                               ///< -1, 0 or 1.
    float touchOrbitSpeed = 36, touchZoomSpeed = 3.6f, touchLookSpeed = 36; ///< At full deflection, a second.
    int superSize = 2; ///< The picture is this many times the screen.

    /// Anywhere.
    static bool IsActive();
    static void ResetStatics();
    bool InPhotoMode() const { return inPhotoMode; }

    /// Refused, with a warning, without a player's car or a camera.
    void EnterPhotoMode();
    void ExitPhotoMode();
    void SetCameraMode(PhotoCameraMode mode);
    void CyclePhotoCameraMode();
    void SetFieldOfView(float degrees);
    /// The picture is written after this frame; returns where. A second one within the same second gets a suffix.
    std::string CapturePhoto();
    std::string CurrentModeName() const;
    void SeedOrbitFromCurrent();
    void SeedFreeCamFromCurrent();
    Ref<Camera> PhotoCamera() const { return photoCamComponent; }

    void onUpdate();

private:
    void OrbitStep(bool autoTurn, float dt);
    void FreeStep(float dt);
    Vec3 Focus() const;
    Routine WriteAfterDrawing(std::string path);

    Ref<Transform> target;
    Ref<Vekt_Camera> sourceCamera;
    Ref<SceneObject> photoCameraGO;
    Ref<Camera> photoCamComponent;
    float previousTimeScale = 1;
    bool previousAudioPause = false;
    float orbitYaw = 0, orbitPitch = 0, distance = 6;
    float freeYaw = 0, freePitch = 0;
    bool inPhotoMode = false;
    std::vector<std::string> unwrittenPhotos; ///< Named, and written at the end of the frame.
};
