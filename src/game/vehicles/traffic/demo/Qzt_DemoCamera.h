#pragma once

#include "engine/Prelude.h"

/// Rides behind a traffic car, for scenes that try the traffic out.
class Qzt_DemoCamera : public Behaviour {
public:
    Ref<Transform> targetVehicle;
    float distance = 5;
    float height = 1.5f;
    bool autoCalculateDistanceAndHeight = true;
    bool pickRandomVehicleOnStart = false;

    static Routine WaitForTraffic();
    void SetTarget(Ref<Transform> target);
    /// Any waking car but the present target; with none it keeps that one.
    void PickRandomVehicle();

    Routine onStart();
    void onLateUpdate();
};
