#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
struct PointerEvent;
}

/// Circles a car on show. It runs on real time, so a pause does not stop it.
class Vekt_ShowroomCamera : public Vekt_GenericComponent {
public:
    Ref<Transform> target;
    float distance = 8;
    bool orbitingNow = true;
    float orbitSpeed = 5;
    bool smooth = true;
    float minY = 5, maxY = 35;
    float dragSpeed = 10;
    float orbitX = 0, orbitY = 0;

    void OnDrag(const PointerEvent& drag);
    void ToggleAutoRotation(bool state) { orbitingNow = state; }
    static float ClampAngle(float angle, float minimum, float maximum);

    void onUpdate();
    void onLateUpdate();
};
