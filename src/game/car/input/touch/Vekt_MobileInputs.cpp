/*
 * Decides in each frame whether the touch canvas is shown, then turns its controls into throttle,
 * brake, handbrake, boost and steering values. onUpdate first passes the checks on settings,
 * canvas, photo mode and car, then shows the controls of the chosen type, and reads them last.
 * When a check returns early, ReadControls is not reached and the values keep their last reading
 * until ClearInputs.
 */
#include "game/car/input/touch/Vekt_MobileInputs.h"

#include "engine/input/Accelerometer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/input/touch/Vekt_UIController.h"
#include "game/car/input/touch/Vekt_UI_Joystick.h"
#include "game/car/input/touch/Vekt_UI_MobileLayoutManager.h"
#include "game/car/ui/Vekt_UI_SteeringWheelController.h"

namespace {

using Type = Vekt_Settings::MobileController;

Static<Ref<Vekt_MobileInputs>> s_instance;

void show(Component* control, bool shown) {
    if (control) control->object()->setActive(shown);
}

void read(const Ref<Vekt_UIController>& control, float& value) {
    if (control) value = math::clamp01(control->input);
}

} // namespace

Ref<Vekt_MobileInputs> Vekt_MobileInputs::Instance() {
    // Searches again whenever the kept reference is empty, as after a change of scene.
    if (!*s_instance) *s_instance = Find::first<Vekt_MobileInputs>();
    return *s_instance;
}

void Vekt_MobileInputs::onUpdate() {
    const bool wanted = VektSettings() && VektSettings()->mobileControllerEnabled;
    if (!mobileCanvas) {
        // The exchange sets the flag as it tests it, so the warning comes once and not in every
        // frame.
        if (wanted && !std::exchange(_missingCanvasWarned, true))
            Log::warning(
                "Vekt: Mobile controller is enabled but no mobile canvas is assigned on '{}'. Add the car interface canvas to the scene so that the touch controls appear.",
                name());
        return;
    }
    if (!wanted) return mobileCanvas->setActive(false);
    // Leaves the canvas as it is, neither shown nor hidden, while photo mode is active.
    if (Vekt_PhotoMode::IsActive()) return;
    if (ShouldHideForNoCar()) return mobileCanvas->setActive(false);

    mobileCanvas->setActive(true);
    if (const Ref<Vekt_CarController> car = VektSceneManager()->activePlayerVehicle)
        show(nos, car->OtherAddonsManager() && car->OtherAddonsManager()->Nos() != nullptr);
    ShowSteeringControls();
    if (VektSettings()->mobileController == Type::Gyro) Accelerometer::setEnabled(true);
    ReadControls();
}

bool Vekt_MobileInputs::ShouldHideForNoCar() {
    // Editing is tested first, so the layout can be arranged with no car in the scene.
    if (Vekt_UI_MobileLayoutManager::IsAnyEditing() || !VektSceneManager()->disableUIWhenNoPlayerVehicle) return false;
    const Ref<Vekt_CarController> car = VektSceneManager()->activePlayerVehicle;
    return !car || !car->canControl || !car->isActiveAndEnabled();
}

void Vekt_MobileInputs::ShowSteeringControls() {
    if (!VektSettings()) return;
    const Type type = VektSettings()->mobileController;
    show(left, type == Type::TouchScreen);
    show(right, type == Type::TouchScreen);
    show(steeringWheel, type == Type::SteeringWheel);
    show(joystick, type == Type::Joystick);
}

void Vekt_MobileInputs::ReadControls() {
    read(throttle, throttleInput);
    read(brake, brakeInput);
    read(ebrake, ebrakeInput);
    read(nos, nosInput);
    // Boost also presses the throttle: 0.5 throttle with 0.75 boost makes 1.25, held to 1.
    throttleInput = math::clamp01(throttleInput + nosInput);

    // The two buttons work against each other, so right at 1 and left at 0.25 steer 0.75 to the
    // right. The other sources are added to this, and the sum is cut to -1..1 only at the end.
    float steer = left && right ? right->input - left->input : 0;
    if (steeringWheel) steer += steeringWheel->input;
    if (joystick) steer += joystick->inputHorizontal();
    if (VektSettings()->mobileController == Type::Gyro)
        steer += Accelerometer::read().x * VektSettings()->gyroSensitivity;
    steerInput = math::clamp(steer, -1, 1);
}
