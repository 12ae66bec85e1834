#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Inputs.h"

class Vekt_InputManager;
class Vekt_Lights;
class Vekt_Stability;

/// Shapes the commands of whoever drives this car, and carries out the player's buttons while the player does.
class Vekt_Input : public Vekt_Component {
public:
    bool overridePlayerInputs = false;   ///< `inputs` is an outside driver's.
    bool overrideExternalInputs = false; ///< No automatic reverse, throttle cut or steering help.
    /// The commands as given. Null only before the part is first enabled.
    Transient<std::shared_ptr<Vekt_Inputs>> inputs;

    // The commands as shaped.
    float throttleInput = 0, steerInput = 0, brakeInput = 0;
    float handbrakeInput = 0, clutchInput = 0, nosInput = 0;

    float steeringDeadzone = 0.05f, throttleDeadzone = 0.05f, brakeDeadzone = 0.05f;
    float handbrakeDeadzone = 0.05f, nosDeadzone = 0.05f, clutchDeadzone = 0.05f;

    /// The share of the steering that is left, by km/h.
    Curve steeringCurve{{0, 1}, {100, 0.2f}, {200, 0.15f}};
    bool steeringLimiter = true; ///< Keeps the front tyres from being turned further into a slide.
    bool counterSteering = true;
    float counterSteerFactor = 0.5f;
    bool autoReverse = true;                   ///< The brake engages reverse near rest.
    bool inverseThrottleBrakeOnReverse = true; ///< In reverse the brake drives and the throttle brakes.
    bool cutThrottleWhenShifting = true;

    bool hillStartAssist = false;
    float hillStartMinSlope = 2;       ///< Degrees.
    float hillStartSpeedThreshold = 1; ///< km/h
    float hillStartReleaseThrottle = 0.25f;
    bool hillHoldActive = false;

    bool cruiseControl = false;
    float cruiseTargetSpeed = 80;     ///< km/h
    float cruiseThrottleGain = 0.25f; ///< For each km/h too slow.

    // What the car holds while nobody may control it.
    bool applyBrakeOnDisable = false;
    bool applyHandBrakeOnDisable = true;

    Ref<Vekt_InputManager> VektInputManager();
    bool overrideInternalInputs() const { return overridePlayerInputs; }
    void SetOverrideInternalInputs(bool overridden) { overridePlayerInputs = overridden; }

    /// Reads this record from now on, until the car's control flags change. Null counts as no command.
    void OverrideInputs(std::shared_ptr<Vekt_Inputs> record);
    /// The same with a copy, for a driver that calls again with each change.
    void OverrideInputs(const Vekt_Inputs& commands);
    void DisableOverrideInputs() { overridePlayerInputs = false; }
    void ResetInputs();
    void SetCruiseControl(bool on) { cruiseControl = on; }
    void SetCruiseControl(bool on, float targetSpeed);
    static float ApplyDeadzone(float value, float deadzone);
    /// While assembling a car: takes the settings' steering curve.
    void Reset();

    void Reload() override { ResetInputs(); }
    void onEnable();
    void onUpdate();
    void onDisable();

private:
    void UseOwnRecord(const Vekt_Inputs& commands);
    void ChooseSource(const Vekt_CarController& car);
    void ApplyDeadzones();
    void SelectDirection(Vekt_CarController& car) const;
    void ShapePedals(Vekt_CarController& car);
    void CounterSteer(Vekt_CarController& car);
    void LimitSteering(Vekt_CarController& car);
    void CruiseControl(const Vekt_CarController& car);
    void HillStartHold(Vekt_CarController& car);

    // InputButtons.cpp
    template <class... Args, class Handler> void Listen(Event<Args...>& event, Handler handler);
    void ListenToEngineButtons();
    void ListenToAidButtons();
    void ListenToGearButtons();
    void ListenToLightButtons();
    void ListenToAddonButtons();
    void Inform(const std::string& message);
    void InformSwitched(const char* what, bool state);

    Transient<std::shared_ptr<Vekt_Inputs>> m_ownRecord;
    Transient<std::vector<std::pair<AnyEvent*, ListenerToken>>> m_subscriptions;
    bool oldCanControl = false, oldExternalControl = false;
};
