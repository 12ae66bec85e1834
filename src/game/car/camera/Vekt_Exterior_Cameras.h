#pragma once

#include "game/car/Vekt_Component.h"

/// Where the view over the bonnet is taken from. It may hang on the car by a joint.
class Vekt_HoodCamera : public Vekt_Component {
public:
    void FixShake();
    void onStart();

private:
    Routine FixingShake();
};

/// Where the view beside a wheel is taken from.
class Vekt_WheelCamera : public Vekt_Component {
public:
    void FixShake();

private:
    Routine FixingShake();
};

/// Holds the cameras mounted on a car.
class Vekt_Exterior_Cameras : public Vekt_Component {
public:
    Ref<Vekt_HoodCamera> HoodCamera();
    Ref<Vekt_WheelCamera> WheelCamera();

private:
    Ref<Vekt_HoodCamera> _hoodCamera;
    Ref<Vekt_WheelCamera> _wheelCamera;
};
