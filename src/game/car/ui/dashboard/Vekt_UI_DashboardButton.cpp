/*
 * Turns a tap into one request to the input manager, chosen by the button type, and then sets the
 * lit picture from the state of the player's car. Releasing a trailer is the exception, as it goes
 * straight to the trailer itself. The picture is not polled: it is read again on enable, after a
 * click and when the vehicle-changed event arrives. Both the action and the picture look the
 * active car up afresh, so the button holds no car of its own.
 */
#include "game/car/ui/dashboard/Vekt_UI_DashboardButton.h"

#include "engine/ui/Control.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/trailer/Vekt_TrailerController.h"

namespace {

using Type = Vekt_UI_DashboardButton::ButtonType;
using Transmission = Vekt_Gearbox::TransmissionType;
using Selector = Vekt_Gearbox::SemiAutomaticDNRPGear;

// Null when the car has no add-ons manager. Act and CheckImage both go through here, so the tap
// and the picture look at the same attacher.
Ref<Vekt_TrailerAttacher> attacherOf(Vekt_CarController& car) {
    const Ref<Vekt_OtherAddons> addons = car.OtherAddonsManager();
    return addons ? addons->TrailAttacher() : nullptr;
}

} // namespace

// The picture is brought up to date by hand first, because vehicle changes sent while the button
// was disabled did not reach it.
void Vekt_UI_DashboardButton::onEnable() {
    CheckImage();
    Vekt_Events::OnVehicleChangedToVehicle.add(this, &Vekt_UI_DashboardButton::Vekt_SceneManager_OnVehicleChanged);
}

// Must name the same object and method as the add in onEnable, or the subscription would outlive
// the enabled state and pile up with each enable.
void Vekt_UI_DashboardButton::onDisable() {
    Vekt_Events::OnVehicleChangedToVehicle.remove(this, &Vekt_UI_DashboardButton::Vekt_SceneManager_OnVehicleChanged);
}

void Vekt_UI_DashboardButton::onClick(PointerEvent&) {
    // A Control that is not interactable swallows the tap. A button without any Control still
    // works.
    if (const Ref<Control> control = get<Control>(); control && !control->interactable()) return;
    Act();
    // Read after Act, so that a change the request makes at once is already in the picture.
    CheckImage();
}

// The switch names each button type and has no default, which lets a compiler warn when a new type
// is added without an action here.
void Vekt_UI_DashboardButton::Act() {
    switch (buttonType) {
    case Type::StartEngine: return Vekt_InputManager::StartEngine();
    case Type::StopEngine: return Vekt_InputManager::StopEngine();
    case Type::ABS: return Vekt_InputManager::ABS();
    case Type::ESP: return Vekt_InputManager::ESP();
    case Type::TCS: return Vekt_InputManager::TCS();
    case Type::Headlights: return Vekt_InputManager::LowBeamHeadlights();
    case Type::LeftIndicator: return Vekt_InputManager::IndicatorLeftlights();
    case Type::RightIndicator: return Vekt_InputManager::IndicatorRightlights();
    case Type::HazardLights: return Vekt_InputManager::Indicatorlights();
    // Two types share one request, and CheckImage pairs them in the same way.
    case Type::SH:
    case Type::SteeringHelper: return Vekt_InputManager::SteeringHelper();
    case Type::TractionHelper: return Vekt_InputManager::TractionHelper();
    case Type::AngularDragHelper: return Vekt_InputManager::AngularDragHelper();
    case Type::GearUp: return Vekt_InputManager::GearShiftUp();
    case Type::GearDown: return Vekt_InputManager::GearShiftDown();
    case Type::ChangeCamera: return Vekt_InputManager::ChangeCamera();
    case Type::Options: return Vekt_InputManager::Options();
    case Type::GearToggle:
    case Type::GearToggleAutomatic: return Vekt_InputManager::ToggleGear(Transmission::Automatic);
    case Type::GearToggleDNRP: return Vekt_InputManager::ToggleGear(Transmission::Automatic_DNRP);
    case Type::GearToggleManual: return Vekt_InputManager::ToggleGear(Transmission::Manual);
    case Type::AutomaticGear_D: return Vekt_InputManager::AutomaticGear(Selector::D);
    case Type::AutomaticGear_N: return Vekt_InputManager::AutomaticGear(Selector::N);
    case Type::AutomaticGear_R: return Vekt_InputManager::AutomaticGear(Selector::R);
    case Type::AutomaticGear_P: return Vekt_InputManager::AutomaticGear(Selector::P);
    // This tap only releases. It does nothing when there is no manager, no active car, no attacher
    // or no trailer on it.
    case Type::TrailAttachDetach: {
        const Ref<Vekt_SceneManager> manager = VektSceneManager();
        const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
        const Ref<Vekt_TrailerAttacher> attacher = car ? attacherOf(*car) : nullptr;
        if (attacher && attacher->attachedTrailer) attacher->attachedTrailer->DetachTrailer();
        return;
    }
    // These types send no request, though a tap on one still refreshes the picture.
    case Type::Low:
    case Type::Med:
    case Type::High:
    case Type::TurnHelper: return;
    }
}

void Vekt_UI_DashboardButton::CheckImage() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
    if (!imageOn || !car) return;
    const Ref<Vekt_Stability> stability = car->Stability();
    const Ref<Vekt_Lights> lights = car->Lights();
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    // Three outcomes are needed: on, off and unknown. It stays empty when the car lacks the
    // component or the type has no case below, and the picture is then left as it was. For
    // example, an ABS button on a car without a stability part keeps its present look and is not
    // switched off.
    std::optional<bool> on;
    switch (buttonType) {
    case Type::ABS:
        if (stability) on = stability->ABS;
        break;
    case Type::ESP:
        if (stability) on = stability->ESP;
        break;
    case Type::TCS:
        if (stability) on = stability->TCS;
        break;
    case Type::Headlights:
        if (lights) on = lights->lowBeamHeadlights;
        break;
    case Type::SH:
    case Type::SteeringHelper:
        if (stability) on = stability->steeringHelper;
        break;
    case Type::TractionHelper:
        if (stability) on = stability->tractionHelper;
        break;
    case Type::AngularDragHelper:
        if (stability) on = stability->angularDragHelper;
        break;
    case Type::TrailAttachDetach:
        // An attacher with no trailer gives false and darkens the picture, while a car with no
        // attacher leaves it untouched.
        if (const Ref<Vekt_TrailerAttacher> attacher = attacherOf(*car)) on = bool(attacher->attachedTrailer);
        break;
    case Type::GearToggleAutomatic:
        // Each gearbox button compares with its own type, so a single transmission type can match
        // only one of the three.
        if (gearbox) on = gearbox->transmissionType == Transmission::Automatic;
        break;
    case Type::GearToggleDNRP:
        if (gearbox) on = gearbox->transmissionType == Transmission::Automatic_DNRP;
        break;
    case Type::GearToggleManual:
        if (gearbox) on = gearbox->transmissionType == Transmission::Manual;
        break;
    default: break;
    }
    // Emptiness is tested before the value is read, and setActive is called only on a real
    // difference.
    if (on && imageOn->activeSelf() != *on) imageOn->setActive(*on);
}
