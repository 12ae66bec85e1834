#pragma once

#include "game/car/Vekt_Singleton.h"

/// Hangs ahead of the player's car, looking back at it. Its pivot is free to be animated.
class Vekt_CinematicCamera : public Vekt_Singleton<Vekt_CinematicCamera> {
public:
    Ref<SceneObject> pivot;
    Vec3 targetPosition;
    float targetFOV = 60;

    /// Made when there is none.
    Ref<Transform> Pivot();

    void onStart() { Pivot(); }
    void onUpdate();
};

/// Hands an animated field of view to the cinematic camera above it.
class Vekt_FOVForCinematicCamera : public Vekt_GenericComponent {
public:
    float FOV = 30;

    void onCreate() { cinematicCamera = getInParent<Vekt_CinematicCamera>(Inactive::Include); }
    void onUpdate();

private:
    Ref<Vekt_CinematicCamera> cinematicCamera;
};
