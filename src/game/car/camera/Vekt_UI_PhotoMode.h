#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

class Vekt_UI_Joystick;

/// The photo mode's panel: its toggle, mode, field-of-view and capture buttons, and two sticks for fingers. Everything
/// it hides on entry comes back as it was.
class Vekt_UI_PhotoMode : public Vekt_UIComponent {
public:
    std::vector<Ref<SceneObject>> hideWhilePhotoMode;
    Ref<SceneObject> photoModeOverlay;
    Ref<SceneObject> hideWhileCapturing; ///< Kept out of the picture.
    Ref<Label> modeLabel, fovLabel;
    Ref<Slider> fovSlider;
    Ref<SceneObject> mobileJoysticksRoot;
    Ref<Vekt_UI_Joystick> leftJoystick, rightJoystick;

    void TogglePhotoMode();
    void CycleCameraMode();
    void SetOrbitMode();
    void SetFreeCamMode();
    void OnFOVChanged(float degrees);
    void Capture();
    void StartElevateUp() { elevateUpHeld = true; }
    void StopElevateUp() { elevateUpHeld = false; }
    void StartElevateDown() { elevateDownHeld = true; }
    void StopElevateDown() { elevateDownHeld = false; }

    void onUpdate();

private:
    void PanelOn();
    void PanelOff();
    void RefreshModeLabel();
    void InitFovSlider();
    void UpdateFovLabel(float degrees);
    Routine CaptureRoutine();

    std::vector<bool> priorActiveStates;
    bool feedingTouch = false;
    bool elevateUpHeld = false, elevateDownHeld = false;
    bool suppressFOVCallback = false;
};
