#include "game/kits/kqo/actions/KqoVehicleControls.h"

#include "engine/input/ActionSet.h"

namespace KqoTPS::VehicleSystem {

namespace {
constexpr const char* kMap = "Kqo Vehicle";
}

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
}

void KqoVehicleControls::onDisable() {
    if (m_Actions) m_Actions->setEnabled(false);
}

} // namespace KqoTPS::VehicleSystem
