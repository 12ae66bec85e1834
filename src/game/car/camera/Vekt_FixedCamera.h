#pragma once

#include "engine/physics/Queries.h"
#include "game/car/Vekt_Singleton.h"

#include <array>

class Vekt_CarController;

/// Stands by the road, zooms after the car, and jumps ahead when the car has gone too far.
class Vekt_FixedCamera : public Vekt_Singleton<Vekt_FixedCamera> {
public:
    Vec3 targetPosition;
    float maxDistance = 50;
    float distance = 0;
    float minimumFOV = 20, maximumFOV = 60;
    bool canTrackNow = false;

    void ChangePosition();
    void onLateUpdate();

private:
    Ref<Vekt_CarController> TrackedCar();

    std::array<RayHit, 16> raycastHitsBuffer;
};
