/*
 * Connects the widgets of the customisation and options screens to the player's car and the game's
 * settings. A click goes from the widget to the active player vehicle, on to its customiser and to
 * the one manager concerned; if any of these is missing, nothing happens. The car is looked up
 * anew for each action, so the widgets follow a change of vehicle. In the other direction, widgets
 * fill themselves when enabled, setting their values silently so that this is kept apart from a
 * choice by the player.
 */
#include "game/car/customization/panels/Vekt_UI_CustomizationPanel.h"

#include "engine/audio/Audio.h"
#include "engine/core/Text.h"
#include "engine/render/Quality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Brake.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Engine.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Handling.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Speed.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

using Transmission = Vekt_Gearbox::TransmissionType;

// The getter is passed as a member pointer, so one helper covers the different managers. The call
// is skipped without a customiser or without that manager, which spares the handlers below their
// own null checks.
template <class Manager, class Call>
void withManager(const Ref<Vekt_Customizer>& customizer, Ref<Manager> (Vekt_Customizer::*find)(), Call call) {
    if (!customizer) return;
    if (const Ref<Manager> manager = ((*customizer).*find)()) call(*manager);
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->setInteractable(on);
}

} // namespace

// Null without a scene manager or while it has no active vehicle, so callers have to check.
Ref<Vekt_CarController> Vekt_UI_CustomizationControl::PlayerCar() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    return manager ? manager->activePlayerVehicle : nullptr;
}

Ref<Vekt_Customizer> Vekt_UI_CustomizationControl::PlayerCustomizer() {
    const Ref<Vekt_CarController> car = PlayerCar();
    return car ? car->Customizer() : nullptr;
}

void Vekt_UI_Customizer::OpenCustomizationPanel(const Ref<SceneObject>& page) {
    // Closing first keeps at most one of the eight pages open. A null page therefore just closes
    // whatever was open.
    CloseCustomizationPanels();
    if (page) page->setActive(true);
}

// A page missing from this list would stay open when another one is opened.
void Vekt_UI_Customizer::CloseCustomizationPanels() {
    for (const Ref<SceneObject>* page :
         {&paints, &wheels, &customization, &upgrades, &spoilers, &sirens, &decals, &neons})
        if (*page) (*page)->setActive(false);
}

void Vekt_UI_Customizer::onUpdate() {
    // Tabs are switched off first and on again only for managers that are found. This way they all
    // stay off when there is no player car or customiser, and a change of car shows on the next
    // update.
    for (const Ref<Button>* tab : {&paintsButton, &wheelsButton, &customizationButton, &upgradesButton, &spoilersButton,
                                   &sirensButton, &decalsButton, &neonsButton})
        setInteractable(*tab, false);
    const Ref<Vekt_Customizer> customizer = PlayerCustomizer();
    if (!customizer) return;
    setInteractable(paintsButton, bool(customizer->PaintManager()));
    setInteractable(wheelsButton, bool(customizer->WheelManager()));
    setInteractable(customizationButton, bool(customizer->CustomizationManager()));
    setInteractable(upgradesButton, bool(customizer->UpgradeManager()));
    setInteractable(spoilersButton, bool(customizer->SpoilerManager()));
    setInteractable(sirensButton, bool(customizer->SirenManager()));
    setInteractable(decalsButton, bool(customizer->DecalManager()));
    setInteractable(neonsButton, bool(customizer->NeonManager()));
}

void Vekt_UI_Upgrade::onEnable() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::UpgradeManager,
                [&](Vekt_VehicleUpgrade_UpgradeManager& manager) { RefreshUI(manager); });
}

void Vekt_UI_Upgrade::OnClick() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::UpgradeManager, [&](Vekt_VehicleUpgrade_UpgradeManager& manager) {
        switch (upgradeClass) {
        case UpgradeClass::Engine: manager.UpgradeEngine(); break;
        case UpgradeClass::Handling: manager.UpgradeHandling(); break;
        case UpgradeClass::Brake: manager.UpgradeBrake(); break;
        case UpgradeClass::Speed: manager.UpgradeSpeed(); break;
        }
        // Comes after the upgrade, so the text, slider and preview show the level the manager now
        // reports, whether or not it rose.
        RefreshUI(manager);
    });
}

// Shows the level of this widget's upgradeClass. The label, slider, preview and stat text are each
// optional.
void Vekt_UI_Upgrade::RefreshUI(Vekt_VehicleUpgrade_UpgradeManager& manager) {
    const int level = upgradeClass == UpgradeClass::Engine     ? manager.EngineLevel()
                      : upgradeClass == UpgradeClass::Handling ? manager.HandlingLevel()
                      : upgradeClass == UpgradeClass::Brake    ? manager.BrakeLevel()
                                                               : manager.SpeedLevel();
    if (levelText) levelText->setText(std::to_string(level));
    if (levelSlider) {
        // The slider serves as a gauge here; the level is raised through OnClick.
        levelSlider->setInteractable(false);
        levelSlider->setRange(0, maximumLevel);
        levelSlider->setWholeNumbers(true);
        levelSlider->setValueSilently(float(level));
    }
    if (previewFill) {
        // The preview shows where the next level would reach: with a maximumLevel of 5, level 2
        // fills 3 / 5 = 0.6. At the top level there is no next step, so it is hidden.
        previewFill->setEnabled(level < maximumLevel);
        previewFill->setFillAmount(math::clamp01(float(level + 1) / maximumLevel));
    }
    if (statText) statText->setText(GetStatText(manager, level));
}

// Builds a text such as "318 > 327 Nm": the car's present value, then the value one level up. It
// is empty when the car or the part that the upgrade scales is missing.
std::string Vekt_UI_Upgrade::GetStatText(Vekt_VehicleUpgrade_UpgradeManager& manager, int level) {
    const Ref<Vekt_CarController> car = manager.CarController();
    if (!car) return {};
    float value = 0, stock = 0, efficiency = 1;
    std::string unit;
    switch (upgradeClass) {
    case UpgradeClass::Engine:
        if (!car->Engine()) return {};
        // The present value is read from the car and the stock value from the level component,
        // since the car's own figure already includes the upgrade.
        value = car->Engine()->maximumTorqueAsNM, stock = manager.Engine()->defEngine;
        efficiency = manager.Engine()->efficiency, unit = " Nm";
        break;
    case UpgradeClass::Handling:
        if (!car->Stability()) return {};
        value = car->Stability()->tractionHelperStrength, stock = manager.Handling()->defHandling;
        efficiency = manager.Handling()->efficiency;
        break;
    case UpgradeClass::Brake:
        if (!car->FrontAxle()) return {};
        value = car->FrontAxle()->maxBrakeTorque, stock = manager.Brake()->defBrake;
        efficiency = manager.Brake()->efficiency, unit = " Nm";
        break;
    case UpgradeClass::Speed:
        if (!car->Engine()) return {};
        value = car->Engine()->maximumSpeed, stock = manager.Speed()->defMaxSpeed;
        efficiency = manager.Speed()->efficiency, unit = " km/h";
        break;
    }
    // A stock of 0 or less means the level component has not recorded it yet; the car's value is
    // then still the unscaled one.
    const float base = stock <= 0 ? value : stock;
    // The same formula as Vekt_VehicleUpgrade_Level::Scaled, for the level above. With base 300,
    // efficiency 1.15, level 2 and a maximumLevel of 5, it gives 300 + 0.6 × 45 = 327.
    float next = base + math::clamp01(float(level + 1) / maximumLevel) * (efficiency * base - base);
    // Traction strength has no unit of its own, so it is shown relative to stock: 0.56 on a base
    // of 0.5 reads as 112%. The test on base avoids dividing by zero, in which case the raw
    // numbers are shown.
    if (upgradeClass == UpgradeClass::Handling && base > 0) {
        unit = "%";
        value = 100 * value / base;
        next = 100 * next / base;
    }
    // Level 5 is the highest, so there is no next value to show.
    if (level > 4) return FormatStatValue(value) + unit;
    return FormatStatValue(value) + " > " + FormatStatValue(next) + unit;
}

std::string Vekt_UI_Upgrade::FormatStatValue(float value) {
    // Small values keep decimals, because rounding 0.56 to a whole number would show 1.
    if (math::abs(value) < 10) return text::number(value, "F2");
    return std::to_string(math::roundToInt(value));
}

void Vekt_UI_Wheel::OnClick() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::WheelManager,
                [&](Vekt_VehicleUpgrade_WheelManager& manager) { manager.UpdateWheel(wheelIndex); });
}

void Vekt_UI_Spoiler::OnClick() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::SpoilerManager,
                [&](Vekt_VehicleUpgrade_SpoilerManager& manager) { manager.Upgrade(index); });
}

void Vekt_UI_Siren::Upgrade() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::SirenManager,
                [&](Vekt_VehicleUpgrade_SirenManager& manager) { manager.Upgrade(index); });
}

void Vekt_UI_Neon::Upgrade() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::NeonManager,
                [&](Vekt_VehicleUpgrade_NeonManager& manager) { manager.Upgrade(material); });
}

// Applies this button's material at the location last given to it, which Vekt_UI_DecalSetLocation
// may have changed.
void Vekt_UI_Decal::Upgrade() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::DecalManager,
                [&](Vekt_VehicleUpgrade_DecalManager& manager) { manager.Upgrade(location, material); });
}

void Vekt_UI_DecalSetLocation::Upgrade() {
    // Inactive decal buttons are included, so those on a closed page also have the right location
    // when it opens.
    for (const Ref<Vekt_UI_Decal>& decal : Find::all<Vekt_UI_Decal>(Inactive::Include)) decal->SetLocation(location);
}

Color Vekt_UI_Color::ColorOf(PickedColor picked) {
    switch (picked) {
    case PickedColor::Orange: return {1, 0.5f, 0, 1.5f};
    case PickedColor::Red: return {1, 0, 0, 1};
    case PickedColor::Green: return {0, 1, 0, 1};
    case PickedColor::Blue: return {0, 0, 1, 1};
    case PickedColor::Black: return {0, 0, 0, 1};
    case PickedColor::White: return {1, 1, 1, 1};
    case PickedColor::Cyan: return {0, 1, 1, 1};
    case PickedColor::Magenta: return {1, 0, 1, 1};
    case PickedColor::Pink: return {1, 0, 0.5f, 1};
    }
    // Reached only by a value outside the enum. This is not kNoPaint, whose red, green and blue
    // are 1, so IsUnpainted does not match it.
    return {0, 0, 0, 0};
}

void Vekt_UI_Color::OnClick() {
    withManager(PlayerCustomizer(), &Vekt_Customizer::PaintManager,
                [&](Vekt_VehicleUpgrade_PaintManager& manager) { manager.Paint(ColorOf(_pickedColor)); });
}

void Vekt_UI_DeleteCustomization::OnClick() {
    // Removes the stored record as well as the current look, so the car also starts from stock the
    // next time it loads.
    if (const Ref<Vekt_Customizer> customizer = PlayerCustomizer()) customizer->Delete();
}

namespace {

using Class = Vekt_UI_CustomizationSlider::CustomizationClass;

// Finds the loadout field that a slider stands for. applySetting below is its counterpart, and
// both must pair a kind with the same setting, or a slider would show one value and change
// another.
float recordValue(const Vekt_CustomizationData& data, Class kind) {
    switch (kind) {
    case Class::Cambers_Front: return data.cambersFront;
    case Class::Cambers_Rear: return data.cambersRear;
    case Class::SuspensionSprings_Front: return data.suspensionSpringForceFront;
    case Class::SuspensionSprings_Rear: return data.suspensionSpringForceRear;
    case Class::SuspensionDistances_Front: return data.suspensionDistanceFront;
    case Class::SuspensionDistances_Rear: return data.suspensionDistanceRear;
    case Class::SuspensionDampers_Front: return data.suspensionDamperFront;
    case Class::SuspensionDampers_Rear: return data.suspensionDamperRear;
    case Class::SuspensionTargets_Front: return data.suspensionTargetFront;
    case Class::SuspensionTargets_Rear: return data.suspensionTargetRear;
    }
    return 0;
}

// The setters are called in the return statement, which ends the function without a break for each
// case. A kind outside the enum does nothing.
void applySetting(Vekt_VehicleUpgrade_CustomizationManager& manager, Class kind, float value) {
    switch (kind) {
    case Class::Cambers_Front: return manager.SetFrontCambers(value);
    case Class::Cambers_Rear: return manager.SetRearCambers(value);
    case Class::SuspensionSprings_Front: return manager.SetFrontSuspensionsSpringForce(value);
    case Class::SuspensionSprings_Rear: return manager.SetRearSuspensionsSpringForce(value);
    case Class::SuspensionDistances_Front: return manager.SetFrontSuspensionsDistances(value);
    case Class::SuspensionDistances_Rear: return manager.SetRearSuspensionsDistances(value);
    case Class::SuspensionDampers_Front: return manager.SetFrontSuspensionsSpringDamper(value);
    case Class::SuspensionDampers_Rear: return manager.SetRearSuspensionsSpringDamper(value);
    case Class::SuspensionTargets_Front: return manager.SetFrontSuspensionsTargetPos(value);
    case Class::SuspensionTargets_Rear: return manager.SetRearSuspensionsTargetPos(value);
    }
}

} // namespace

void Vekt_UI_CustomizationSlider::onCreate() {
    slider = get<Slider>();
}

void Vekt_UI_CustomizationSlider::onEnable() {
    const Ref<Vekt_Customizer> customizer = PlayerCustomizer();
    if (!customizer) return;
    // Read from the loadout rather than from the manager, so the slider shows the recorded value
    // even on a car without a customisation manager.
    const float value = recordValue(customizer->GetLoadout().customizationData, customizationClass);
    if (slider) slider->setValueSilently(value);
    if (sliderValue) sliderValue->setText(text::number(value, "F0"));
}

void Vekt_UI_CustomizationSlider::OnSlider() {
    if (!slider) return;
    withManager(PlayerCustomizer(), &Vekt_Customizer::CustomizationManager,
                [&](Vekt_VehicleUpgrade_CustomizationManager& manager) {
                    applySetting(manager, customizationClass, slider->value());
                });
    // Outside the manager call on purpose: the label follows the slider even when there is no car
    // to apply the value to.
    if (sliderValue) sliderValue->setText(text::number(slider->value(), "F0"));
}

// Moves the sliders to the recorded colour of the chosen type. Alpha has no slider and is not
// taken over. An unpainted car shows red, green and blue at 1, the values in kNoPaint.
void Vekt_ColorPickerBySliders::onEnable() {
    const Ref<Vekt_Customizer> customizer = PlayerCustomizer();
    if (!customizer) return;
    const Vekt_CustomizationLoadout& loadout = customizer->GetLoadout();
    const Color current = colorType == ColorType::WheelSmoke   ? loadout.customizationData.wheelSmokeColor
                          : colorType == ColorType::Headlights ? loadout.customizationData.headlightColor
                                                               : loadout.paint;
    if (redSlider) redSlider->setValueSilently(current.r);
    if (greenSlider) greenSlider->setValueSilently(current.g);
    if (blueSlider) blueSlider->setValueSilently(current.b);
}

void Vekt_ColorPickerBySliders::onUpdate() {
    // A channel without a slider keeps its earlier value, and alpha always does.
    color = {redSlider ? redSlider->value() : color.r, greenSlider ? greenSlider->value() : color.g,
             blueSlider ? blueSlider->value() : color.b, color.a};
    const float dr = color.r - oldColor.r, dg = color.g - oldColor.g, db = color.b - oldColor.b,
                da = color.a - oldColor.a;
    // Compares squared distance, so 1e-10 stands for a colour distance of 1e-5. Moving red by 0.01
    // gives 1e-4 and goes through. Without this test the managers would be called on every update,
    // even with the sliders at rest.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    if (const Ref<Vekt_Customizer> customizer = PlayerCustomizer(); customizer && enabled()) {
        switch (colorType) {
        case ColorType::WheelSmoke:
            withManager(customizer, &Vekt_Customizer::CustomizationManager,
                        [&](Vekt_VehicleUpgrade_CustomizationManager& manager) { manager.SetSmokeColor(color); });
            break;
        case ColorType::Headlights:
            withManager(customizer, &Vekt_Customizer::CustomizationManager,
                        [&](Vekt_VehicleUpgrade_CustomizationManager& manager) { manager.SetHeadlightsColor(color); });
            break;
        case ColorType::Paint:
            withManager(customizer, &Vekt_Customizer::PaintManager,
                        [&](Vekt_VehicleUpgrade_PaintManager& manager) { manager.Paint(color); });
            break;
        }
    }
    // Remembered whether or not a manager took the colour, so one change is sent at most once.
    oldColor = color;
}

void Vekt_UI_SetAudio::SetAudio(const Ref<Dropdown>& choice) {
    // Entry 1 of the dropdown pauses the audio and any other entry resumes it; onEnable uses the
    // same mapping in reverse.
    if (choice) Audio::setPaused(choice->value() == 1);
}

void Vekt_UI_SetAudio::onEnable() {
    if (!dropdown) dropdown = get<Dropdown>();
    if (dropdown) dropdown->setValueSilently(Audio::isPaused() ? 1 : 0);
}

void Vekt_UI_SetQuality::SetQualityLevel(const Ref<Dropdown>& choice) {
    // The entry number is used directly as the quality index, so the dropdown must list the levels
    // in the engine's order.
    if (choice) Quality::select(choice->value());
}

void Vekt_UI_SetQuality::onEnable() {
    if (dropdown) dropdown->setValueSilently(Quality::index());
}

void Vekt_UI_SetBehaviorType::SetBehaviorType(int index) {
    Vekt::SetBehavior(index);
}

void Vekt_UI_SetBehaviorType::onEnable() {
    const Ref<Dropdown> dropdown = get<Dropdown>();
    const Asset<Vekt_Settings>& vekt = VektSettings();
    // Without settings, or while they do not override the behaviour, the first entry is shown.
    if (dropdown) dropdown->setValueSilently(vekt && vekt->overrideBehavior ? vekt->behaviorSelectedIndex : 0);
}

void Vekt_UI_SetGearbox::onCreate() {
    dropdown = get<Dropdown>();
}

void Vekt_UI_SetGearbox::onEnable() {
    // Paired with the removal in onDisable, so a hidden dropdown gets no events. The update that
    // follows catches up with a change of car made in the meantime.
    Vekt_Events::OnVehicleChangedToVehicle.add(this, &Vekt_UI_SetGearbox::OnVehicleChanged);
    UpdateDropdown();
}

void Vekt_UI_SetGearbox::onDisable() {
    Vekt_Events::OnVehicleChangedToVehicle.remove(this, &Vekt_UI_SetGearbox::OnVehicleChanged);
}

void Vekt_UI_SetGearbox::OnVehicleChanged(Ref<Vekt_CarController> car) {
    currentCarController = car;
    // UpdateDropdown asks PlayerCar, not the car from the event, so activePlayerVehicle must
    // already name the new car when the event is raised.
    UpdateDropdown();
}

void Vekt_UI_SetGearbox::UpdateDropdown() {
    const Ref<Vekt_CarController> car = PlayerCar();
    const Ref<Vekt_Gearbox> gearbox = car ? car->Gearbox() : nullptr;
    if (!gearbox || !dropdown) return;
    const Transmission type = gearbox->transmissionType;
    // Entry 0 is Automatic, 2 is Manual, and 1 stands for the remaining types, among them
    // Automatic_DNRP. GetGearbox maps the entries back and must use the same numbers.
    dropdown->setValueSilently(type == Transmission::Manual ? 2 : type == Transmission::Automatic ? 0 : 1);
}

// Sets the transmission type from the dropdown entry, despite its name. A choice other than 0, 1
// or 2 leaves the gearbox as it was.
void Vekt_UI_SetGearbox::GetGearbox(int choice) {
    const Ref<Vekt_CarController> car = PlayerCar();
    const Ref<Vekt_Gearbox> gearbox = car ? car->Gearbox() : nullptr;
    if (!gearbox) return;
    if (choice == 0) gearbox->transmissionType = Transmission::Automatic;
    if (choice == 1) gearbox->transmissionType = Transmission::Automatic_DNRP;
    if (choice == 2) gearbox->transmissionType = Transmission::Manual;
}
