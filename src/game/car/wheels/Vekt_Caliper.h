#pragma once

#include "game/car/Vekt_GenericComponent.h"

class Vekt_WheelCollider;

/// A brake caliper: follows its wheel's travel and steering, but not its spin.
class Vekt_Caliper : public Vekt_GenericComponent {
public:
    Ref<Vekt_WheelCollider> wheelCollider;

    void onCreate();
    void onLateUpdate();

private:
    Ref<Transform> newPivot;
    Quat defLocalRotation;
};
