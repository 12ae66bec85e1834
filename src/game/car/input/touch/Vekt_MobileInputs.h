#pragma once

#include "game/car/Vekt_GenericComponent.h"

class Vekt_UIController;
class Vekt_UI_Joystick;
class Vekt_UI_SteeringWheelController;

/// Reads the car's own touch controls into five values, and shows those of the chosen control type.
class Vekt_MobileInputs : public Vekt_GenericComponent {
public:
    /// Null when the scene has none.
    static Ref<Vekt_MobileInputs> Instance();

    Ref<SceneObject> mobileCanvas;
    // Any of them may be missing.
    Ref<Vekt_UIController> throttle, brake, left, right, ebrake, nos;
    Ref<Vekt_UI_SteeringWheelController> steeringWheel;
    Ref<Vekt_UI_Joystick> joystick;

    float throttleInput = 0, steerInput = 0, brakeInput = 0, ebrakeInput = 0, nosInput = 0;

    void ClearInputs() { throttleInput = steerInput = brakeInput = ebrakeInput = nosInput = 0; }
    void ShowSteeringControls();

    void onUpdate();

private:
    bool ShouldHideForNoCar();
    void ReadControls();

    bool _missingCanvasWarned = false;
};
