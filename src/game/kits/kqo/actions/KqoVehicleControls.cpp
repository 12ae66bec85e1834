#include "game/kits/kqo/actions/KqoVehicleControls.h"

#include "engine/input/ActionSet.h"

#include <cmath>

namespace KqoTPS::VehicleSystem {

namespace {
constexpr const char* kMap = "Kqo Vehicle";
constexpr float kBrakeThrottle = 0.15f; // just past the car's dead band, so that it brakes without driving back
constexpr float kBrakeToWalk = 0.5f;    // m/s, below which the release brake holds it
} // namespace

void KqoVehicleControls::onCreate() {
    if (!Vehicle) Vehicle = get<KqoWheeledVehicle>();
    if (!Vehicle) {
        Log::warning("[Kqo] The vehicle controls of {} have no wheeled vehicle: nothing to drive", name());
        return;
    }
    m_Actions = makeAsset<ActionSet>();
    m_Inputs.ThrottleAction = &m_Actions->addValue(kMap, "Throttle")
                                   .bindAxis("<Keyboard>/s", "<Keyboard>/w")
                                   .bindAxis("<Gamepad>/leftTrigger", "<Gamepad>/rightTrigger");
    m_Inputs.SteerAction =
        &m_Actions->addValue(kMap, "Steer").bindAxis("<Keyboard>/a", "<Keyboard>/d").bind("<Gamepad>/leftStick/x");
    m_Inputs.BrakeAction = &m_Actions->addValue(kMap, "Brake").bind("<Keyboard>/space").bind("<Gamepad>/buttonSouth");
    Vehicle->PlayerInputs = &m_Inputs;
    Vehicle->UsePlayerInputs = true;
    m_Actions->setEnabled(false);
}

void KqoVehicleControls::onUpdate() {
    if (!m_Actions || !Vehicle) return;
    // Only the driver's: on foot the same keys walk him.
    if (m_Actions->enabled() != Vehicle->IsOn) m_Actions->setEnabled(Vehicle->IsOn);
    // The car's own brake counts only while a throttle is held, its light release brake otherwise; so the brake key
    // alone is given to it as a touch of throttle against the motion, down to a walk.
    const bool braking = Vehicle->IsOn && m_Inputs.BrakeAxis() > 0.5f && std::abs(m_Inputs.ThrottleAxis()) < 0.1f;
    if (braking != m_Braking) Vehicle->UsePlayerInputs = !braking;
    m_Braking = braking;
    if (!braking) return;
    const float speed = Vehicle->ForwardSpeed();
    Vehicle->SetVertical(std::abs(speed) > kBrakeToWalk ? (speed > 0 ? -kBrakeThrottle : kBrakeThrottle) : 0.f);
    Vehicle->SetHorizontal(m_Inputs.SteerAxis());
    Vehicle->SetBrake(1);
}

void KqoVehicleControls::onDisable() {
    if (m_Actions) m_Actions->setEnabled(false);
    if (m_Braking && Vehicle) Vehicle->UsePlayerInputs = true;
    m_Braking = false;
}

} // namespace KqoTPS::VehicleSystem
