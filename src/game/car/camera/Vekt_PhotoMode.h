#pragma once

#include "game/car/Vekt_Singleton.h"

/// Freezes the game and frees the camera around the player's car.
class Vekt_PhotoMode : public Vekt_Singleton<Vekt_PhotoMode> {
public:
    enum class PhotoCameraMode { Orbit, FreeCam, AutoOrbit };

    static bool IsActive();
    void EnterPhotoMode();
    void ExitPhotoMode();
    void CapturePhoto();
    void SetCameraMode(PhotoCameraMode mode);
    void CyclePhotoCameraMode();
    void SetFieldOfView(float degrees);
};
