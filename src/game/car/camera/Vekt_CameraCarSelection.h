#pragma once

#include "game/car/Vekt_GenericComponent.h"

/// On the player camera: while enabled it circles its target slowly, for a car on show. It keeps to real time, so
/// that slow motion does not stop it.
class Vekt_CameraCarSelection : public Vekt_GenericComponent {
public:
    /// After the camera's own views, so that it has the last word while enabled.
    static constexpr int kOrder = 100;

    Ref<Transform> target;
    float distance = 7;
    float height = 1.8f;
    float lookHeight = 0.6f;
    float orbitSpeed = 12; ///< degrees a second
    float orbitAngle = 35; ///< degrees about the vertical, from in front of the target

    void onLateUpdate();
};
