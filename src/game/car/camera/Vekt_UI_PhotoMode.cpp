/*
 * Connects the photo mode's panel to the singleton that does the work. TogglePhotoMode enters or
 * leaves the mode and shows or hides the panel to match; while feedingTouch is set, onUpdate hands
 * the sticks and elevation buttons over each frame. The mode and field-of-view handlers pass a
 * change on and then read the result back for their labels.
 */
#include "game/car/camera/Vekt_UI_PhotoMode.h"

#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/input/touch/Vekt_UI_Joystick.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {
constexpr float kShowAgainAfter = 0.25f; ///< Real seconds after a capture.
}

void Vekt_UI_PhotoMode::TogglePhotoMode() {
    const Ref<Vekt_PhotoMode> photo = Vekt_PhotoMode::Instance();
    if (photo->InPhotoMode()) {
        photo->ExitPhotoMode();
        PanelOff();
        feedingTouch = false;
        return;
    }
    photo->EnterPhotoMode();
    // Entry may be refused, and then the game's own interface must stay visible.
    if (!photo->InPhotoMode()) return;
    PanelOn();
    RefreshModeLabel();
    InitFovSlider();
    feedingTouch = true;
}

void Vekt_UI_PhotoMode::PanelOn() {
    priorActiveStates.clear();
    for (const Ref<SceneObject>& hidden : hideWhilePhotoMode) {
        // A null entry still gets a place, so that both lists keep the same indices for PanelOff.
        // There, an object without a saved state is switched on.
        priorActiveStates.push_back(hidden && hidden->activeSelf());
        if (hidden) hidden->setActive(false);
    }
    if (photoModeOverlay) photoModeOverlay->setActive(true);
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (mobileJoysticksRoot) mobileJoysticksRoot->setActive(settings && settings->mobileControllerEnabled);
}

void Vekt_UI_PhotoMode::PanelOff() {
    for (size_t i = 0; i < hideWhilePhotoMode.size(); ++i)
        if (hideWhilePhotoMode[i])
            hideWhilePhotoMode[i]->setActive(i < priorActiveStates.size() ? priorActiveStates[i] : true);
    if (photoModeOverlay) photoModeOverlay->setActive(false);
    if (mobileJoysticksRoot) mobileJoysticksRoot->setActive(false);
}

void Vekt_UI_PhotoMode::RefreshModeLabel() {
    if (modeLabel) modeLabel->setText("Camera: " + Vekt_PhotoMode::Instance()->CurrentModeName());
}

void Vekt_UI_PhotoMode::CycleCameraMode() {
    Vekt_PhotoMode::Instance()->CyclePhotoCameraMode();
    RefreshModeLabel();
}

void Vekt_UI_PhotoMode::SetOrbitMode() {
    Vekt_PhotoMode::Instance()->SetCameraMode(Vekt_PhotoMode::PhotoCameraMode::Orbit);
    RefreshModeLabel();
}

void Vekt_UI_PhotoMode::SetFreeCamMode() {
    Vekt_PhotoMode::Instance()->SetCameraMode(Vekt_PhotoMode::PhotoCameraMode::FreeCam);
    RefreshModeLabel();
}

void Vekt_UI_PhotoMode::InitFovSlider() {
    const Ref<Vekt_PhotoMode> photo = Vekt_PhotoMode::Instance();
    if (fovSlider) {
        suppressFOVCallback = true;
        fovSlider->setWholeNumbers(false);
        fovSlider->setRange(photo->minFOV, photo->maxFOV);
        fovSlider->setValueSilently(photo->fieldOfView);
        suppressFOVCallback = false;
        // The slider is set up on each entry. Removing the handler first keeps it from being
        // registered twice and called twice per change.
        fovSlider->changed.remove(this, &Vekt_UI_PhotoMode::OnFOVChanged);
        fovSlider->changed.add(this, &Vekt_UI_PhotoMode::OnFOVChanged);
    }
    photo->SetFieldOfView(photo->fieldOfView);
    UpdateFovLabel(photo->fieldOfView);
}

void Vekt_UI_PhotoMode::OnFOVChanged(float degrees) {
    if (suppressFOVCallback) return;
    Vekt_PhotoMode::Instance()->SetFieldOfView(degrees);
    // Read back, not taken from the argument, because SetFieldOfView clamps it.
    UpdateFovLabel(Vekt_PhotoMode::Instance()->fieldOfView);
}

void Vekt_UI_PhotoMode::UpdateFovLabel(float degrees) {
    // Halves go to the even neighbour.
    if (fovLabel) fovLabel->setText(std::to_string(math::roundToInt(degrees)));
}

void Vekt_UI_PhotoMode::Capture() {
    startRoutine(CaptureRoutine());
}

Routine Vekt_UI_PhotoMode::CaptureRoutine() {
    if (hideWhileCapturing) hideWhileCapturing->setActive(false);
    // The hidden object is given a frame to disappear before the capture is asked for.
    co_await nextFrame();
    Vekt_PhotoMode::Instance()->CapturePhoto();
    // The wait must use real time: game time stands still in photo mode, and the object would stay
    // hidden.
    co_await realSeconds(kShowAgainAfter);
    if (hideWhileCapturing) hideWhileCapturing->setActive(true);
}

void Vekt_UI_PhotoMode::onUpdate() {
    if (!feedingTouch) return;
    const Ref<Vekt_PhotoMode> photo = Vekt_PhotoMode::Instance();
    // Photo mode can end without the toggle, for instance when the car is gone. The panel then
    // closes itself here.
    if (!photo->InPhotoMode()) {
        PanelOff();
        feedingTouch = false;
        return;
    }
    // With the sticks hidden, zeros are sent, so that an old deflection does not keep moving the
    // camera. Holding both elevation buttons gives 1 - 1 = 0.
    const bool sticks = mobileJoysticksRoot && mobileJoysticksRoot->activeInHierarchy();
    const auto read = [sticks](const Ref<Vekt_UI_Joystick>& stick) {
        return sticks && stick ? Vec2{stick->inputHorizontal(), stick->inputVertical()} : Vec2{};
    };
    photo->touchLeftStick = read(leftJoystick);
    photo->touchRightStick = read(rightJoystick);
    photo->touchElevation = sticks ? float(elevateUpHeld ? 1 : 0) - float(elevateDownHeld ? 1 : 0) : 0;
}
