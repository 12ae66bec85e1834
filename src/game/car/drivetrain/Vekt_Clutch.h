#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/drivetrain/Vekt_Output.h"

/// Passes on the engine's torque, less the share by which it is pressed.
class Vekt_Clutch : public Vekt_Component {
public:
    static constexpr int kOrder = -6;

    bool overrideClutch = false;
    float clutchInput = 1;       ///< 0 is engaged, 1 pressed.
    float clutchInputRaw = 1;    ///< Before it snaps to either end.
    float clutchInertia = 0.35f; ///< 0 is quick, 1 never moves.
    bool automaticClutch = true;
    bool forceToPressClutch = false;
    bool pressClutchWhileShiftingGears = true;
    bool pressClutchWhileHandbraking = true;
    float engageRPM = 1200; ///< Below it the automatic clutch slips under throttle.
    float receivedTorqueAsNM = 0;
    float producedTorqueAsNM = 0;

    Vekt_Event_Output outputEvent;
    Vekt_Output output;

    void ReceiveOutput(const Vekt_Output& received) { receivedTorqueAsNM = received.NM; }
    void OverrideInput(float value);
    void DisableOverride() { overrideClutch = false; }
    /// Whether a shift or the handbrake holds it down.
    bool IsHeldDown(const Vekt_CarController& car) const;

    void Reload() override;
    void onPhysicsStep();

private:
    void WorkPedal(const Vekt_CarController& car);
};
