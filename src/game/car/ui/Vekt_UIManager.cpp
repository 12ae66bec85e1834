/*
 * Takes the player's car from the scene manager after each frame's updates and copies its state
 * into the widgets that are assigned. Panel visibility and the control buttons are handled first,
 * because they matter without a car too; the readouts follow only when there is one. Enabling and
 * disabling announce the screen and add or remove its options handler, which toggles the settings
 * panel. The protected helpers for text and tank levels depend only on the car and the shared
 * settings, so derived screens can use them in an update of their own.
 */
#include "game/car/ui/Vekt_UIManager.h"

#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {
Static<Ref<Vekt_UIManager>> s_instance;
}

Ref<Vekt_UIManager> Vekt_UIManager::Instance() {
    // Searches again once the remembered screen is gone, and finds inactive ones too.
    if (!*s_instance) *s_instance = Find::first<Vekt_UIManager>(Inactive::Include);
    return *s_instance;
}

void Vekt_UIManager::SpeedOMeter::Operate(float value) {
    if (!needle) return;
    const Ref<Transform> turned = needle->transform();
    Vec3 euler = turned->localEulerAngles();
    // Points into the local copy, so the other two angles are written back as they were read.
    float* axis = turnAxis == TurnAxis::X ? &euler.x : turnAxis == TurnAxis::Y ? &euler.y : &euler.z;
    // Must read the rest angle before the needle is first turned. Later calls measure from it, so
    // the turns do not add up.
    if (defRotation == -1) defRotation = *axis;
    // With a rest angle of 120 and the default multiplier, 4000 rpm gives 120 - 98 = 22 degrees.
    currentRotation = defRotation + multiplierRotation * value;
    input = value;
    *axis = currentRotation;
    turned->setLocalEulerAngles(euler);
}

// The starting state: of the spawn panels only the offline prototype one is open, with the offline
// button.
void Vekt_UIManager::ConfigureSpawnPanels() {
    SetActive(spawnVehicles, false);
    SetActive(spawnPrototypeVehicles, true);
    SetActive(spawnVehiclesOnline, false);
    SetActive(spawnPrototypeVehiclesOnline, false);
    SetActive(spawnButton, true);
    SetActive(spawnButtonOnline, false);
}

void Vekt_UIManager::Enabled() {
    Vekt_Events::Event_OnVektUISpawned(Ref<Vekt_UIManager>(this));
    // Disabled must remove this same handler, or a disabled screen would still react. The method
    // is virtual, so a derived screen's override is the one called.
    Vekt_InputManager::OnOptions.add(this, &Vekt_UIManager::Vekt_InputManager_OnOptions);
}

void Vekt_UIManager::Disabled() {
    Vekt_Events::Event_OnVektUIDestroyed(Ref<Vekt_UIManager>(this));
    Vekt_InputManager::OnOptions.remove(this, &Vekt_UIManager::Vekt_InputManager_OnOptions);
}

void Vekt_UIManager::Vekt_InputManager_OnOptions() {
    if (!settings) return;
    settings->setActive(!settings->activeSelf());
    // Closing the settings closes customization as well; opening them leaves it alone.
    if (!settings->activeSelf()) SetActive(customization, false);
}

void Vekt_UIManager::RefreshMobileDependentButtons() {
    const Asset<Vekt_Settings>& vekt = VektSettings();
    if (!vekt) return;
    // Rebinding is for the other input devices, while editing and resetting the layout are for
    // touch, so the two sets are never enabled together.
    const bool touch = vekt->mobileControllerEnabled;
    if (rebindInputsButton) rebindInputsButton->setInteractable(!touch);
    if (editControlsButton) editControlsButton->setInteractable(touch);
    if (resetControlsButton) resetControlsButton->setInteractable(touch);
}

void Vekt_UIManager::SetActive(const Ref<SceneObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

void Vekt_UIManager::ShowFlag(const Ref<Picture>& image, bool on) {
    // A lamp that is off stays visible as a faint black shape.
    if (image) image->setColor(on ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0.2f));
}

std::string Vekt_UIManager::GearText(const Vekt_CarController& car, std::string_view prefix) {
    // Direction is tested before neutral, so a reversing car shows "R" even with NGearNow set.
    if (car.direction != 1) return "R";
    if (car.NGearNow) return "N";
    // Gears count from zero: currentGear 0 with the prefix "D" reads "D1".
    return std::string(prefix) + std::to_string(car.currentGear + 1);
}

std::string Vekt_UIManager::SpeedText(const Vekt_CarController& car) {
    const Asset<Vekt_Settings>& vekt = VektSettings();
    const bool mph = vekt && vekt->useMPH;
    // The speed is in km/h until converted: 100 becomes 62.1371 and shows as "62".
    return text::number(car.absoluteSpeed() * (mph ? 0.621371f : 1), "F0");
}

float Vekt_UIManager::NosAmount(Vekt_CarController& car) {
    const Ref<Vekt_OtherAddons> addons = car.OtherAddonsManager();
    const Ref<Vekt_Nos> nos = addons ? addons->Nos() : nullptr;
    // A car without the part shows an empty gauge; FuelAmount does the same.
    return nos ? nos->amount : 0;
}

float Vekt_UIManager::FuelAmount(Vekt_CarController& car) {
    const Ref<Vekt_OtherAddons> addons = car.OtherAddonsManager();
    const Ref<Vekt_FuelTank> tank = addons ? addons->FuelTank() : nullptr;
    return tank ? tank->fuelTankFillAmount : 0;
}

void Vekt_UIManager::AfterUpdate() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    carController = manager ? manager->activePlayerVehicle : nullptr;
    const Asset<Vekt_Settings>& vekt = VektSettings();
    // In photo mode, or with the manager's option off, both objects keep the visibility they have.
    if (manager && manager->disableUIWhenNoPlayerVehicle && !Vekt_PhotoMode::IsActive()) {
        if (vekt && vekt->mobileControllerEnabled) SetActive(mobileControllers, bool(carController));
        SetActive(dashboard, bool(carController));
    }
    // Runs every frame and before the return below, so a changed control mode reaches the buttons
    // even with no car.
    RefreshMobileDependentButtons();
    // Without a car, the readouts keep their last values.
    if (!carController) return;
    Vekt_CarController& car = *carController;

    if (speedometer.needle) speedometer.Operate(car.engineRPM);
    if (const Ref<Vekt_Stability> stability = car.Stability()) {
        ShowFlag(ESP, stability->ESPIndicatorEngaged);
        ShowFlag(ABS, stability->ABSEngaged);
        ShowFlag(TCS, stability->TCSEngaged);
    }
    if (const Ref<Vekt_Lights> lights = car.Lights()) {
        ShowFlag(headlights, lights->lowBeamHeadlights);
        ShowFlag(left, lights->indicatorsLeft);
        ShowFlag(right, lights->indicatorsRight);
    }
    if (NOS) NOS->setFillAmount(NosAmount(car));
    if (gas) gas->setFillAmount(FuelAmount(car));

    const bool mph = vekt && vekt->useMPH;
    if (speedText) speedText->setText(SpeedText(car));
    if (speedUnitText) speedUnitText->setText(mph ? "MPH" : "KMH");
    if (RPMText) RPMText->setText(text::number(car.engineRPM, "F0"));
    if (gearText) gearText->setText(GearText(car, ""));

    const Ref<Vekt_OtherAddons> addons = car.OtherAddonsManager();
    // Without a recorder, both marks stay as they were.
    if (const Ref<Vekt_Recorder> recorder = addons ? addons->Recorder() : nullptr) {
        SetActive(recording, recorder->mode == Vekt_Recorder::RecorderMode::Record);
        SetActive(replaying, recorder->mode == Vekt_Recorder::RecorderMode::Play);
    }
    const Ref<Vekt_Gearbox> gearbox = car.Gearbox();
    // A gearbox of any other type, or none, hides the shift buttons and the selector alike.
    const bool manual = gearbox && gearbox->transmissionType == Vekt_Gearbox::TransmissionType::Manual;
    SetActive(gearUp, manual);
    SetActive(gearDown, manual);
    SetActive(dnrp, gearbox && gearbox->transmissionType == Vekt_Gearbox::TransmissionType::Automatic_DNRP);
}
