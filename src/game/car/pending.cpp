/*
 * Lets a car find its input, axles and gearbox by searching its child objects, inactive ones
 * included, and loads the settings by resource name. The handlers below have empty bodies, so
 * these events and resets change nothing.
 */
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"

Asset<Vekt_Settings> Vekt_Settings::Instance() {
    return Resources::load<Vekt_Settings>("Vekt_Settings");
}
// Searches again on every call and may return null, so a caller that needs the part often should
// keep the result.
Ref<Vekt_Input> Vekt_MainComponent::Inputs() {
    return getInChildren<Vekt_Input>(Inactive::Include);
}
Ref<Vekt_Axles> Vekt_MainComponent::AxleManager() {
    return getInChildren<Vekt_Axles>(Inactive::Include);
}
Ref<Vekt_Gearbox> Vekt_MainComponent::Gearbox() {
    return getInChildren<Vekt_Gearbox>(Inactive::Include);
}
const std::vector<Ref<Vekt_Axle>>& Vekt_Axles::Axles() {
    // Rebuilds the member list on each call and returns a reference to it. Calling this again
    // while looping over an earlier result changes the list under the loop.
    return _axles = getAllInChildren<Vekt_Axle>(Inactive::Include);
}
void Vekt_MainComponent::onCreate() {}
void Vekt_CarController::onEnable() {}
void Vekt_CarController::onStart() {}
void Vekt_CarController::onPhysicsStep() {}
void Vekt_CarController::onDisable() {}
void Vekt_CarController::onContactBegin(const Contact&) {}
void Vekt_CarController::onContactStay(const Contact&) {}
void Vekt_CarController::onContactEnd(const Contact&) {}
void Vekt_Component::Initialize(Ref<Vekt_CarController>) {}
void Vekt_Component::onCreate() {}
void Vekt_Input::ResetInputs() {}
void Vekt_Input::onEnable() {}
void Vekt_Input::onUpdate() {}
void Vekt_Input::onDisable() {}
void Vekt_Gearbox::Reload() {}
void Vekt_Gearbox::onUpdate() {}
void Vekt_Gearbox::onPhysicsStep() {}
void Vekt_Axle::Reload() {}
void Vekt_Axle::onUpdate() {}
void Vekt_Axle::onPhysicsStep() {}
