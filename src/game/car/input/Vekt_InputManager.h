/*
 * Gathers the driver's commands in two forms: lasting values such as the throttle go into one
 * shared Vekt_Inputs record, while single requests such as a gear shift go out as static events.
 * Static methods raise those events, so a button's listener and other callers take the same path
 * and need no instance. The listeners are attached by map and action name and noted in
 * m_subscriptions, so that they can be taken off again. OverrideInputs puts another record in
 * place of the current one and stops the reading of devices until DisableOverrideInputs.
 */
#pragma once

#include "game/car/Vekt_Singleton.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Inputs.h"

namespace engine {
class ActionSet;
class InputAction;
} // namespace engine

/// Fills the player's record of commands in each frame, and turns the driving buttons into events.
class Vekt_InputManager : public Vekt_Singleton<Vekt_InputManager> {
public:
    static constexpr int kOrder = -50;

    // Nothing in this file is translated: these are the names of actions.
    static constexpr const char* DRIVING_MAP_NAME = "Vehicle";
    // These texts are lookup keys, so spelling, spaces and underscores count: "Gear Shift Up" has
    // spaces, but "Gear_1" does not. A change here must be matched in the set of actions.
    static constexpr const char* ACTION_THROTTLE = "Throttle";
    static constexpr const char* ACTION_BRAKE = "Brake";
    static constexpr const char* ACTION_STEER = "Steering";
    static constexpr const char* ACTION_HANDBRAKE = "Handbrake";
    static constexpr const char* ACTION_NOS = "NOS";
    static constexpr const char* ACTION_CLUTCH = "Clutch";
    static constexpr const char* ACTION_START_ENGINE = "Start/Stop Engine";
    static constexpr const char* ACTION_LOW_BEAM = "Low Beam Lights";
    static constexpr const char* ACTION_HIGH_BEAM = "High Beam Lights";
    static constexpr const char* ACTION_INDICATOR_RIGHT = "Indicator Right";
    static constexpr const char* ACTION_INDICATOR_LEFT = "Indicator Left";
    static constexpr const char* ACTION_INDICATORS = "Indicator Hazard";
    static constexpr const char* ACTION_GEAR_SHIFT_UP = "Gear Shift Up";
    static constexpr const char* ACTION_GEAR_SHIFT_DOWN = "Gear Shift Down";
    static constexpr const char* ACTION_TRAIL_DETACH = "Trail Detach";
    static constexpr const char* ACTION_N_GEAR = "Gear_N";
    static constexpr const char* ACTION_1ST_GEAR = "Gear_1";
    static constexpr const char* ACTION_2ND_GEAR = "Gear_2";
    static constexpr const char* ACTION_3RD_GEAR = "Gear_3";
    static constexpr const char* ACTION_4TH_GEAR = "Gear_4";
    static constexpr const char* ACTION_5TH_GEAR = "Gear_5";
    static constexpr const char* ACTION_6TH_GEAR = "Gear_6";
    static constexpr const char* ACTION_R_GEAR = "Gear_R";
    // The index is the gear number that OnGearShiftedTo carries: entry 0 is "Gear_1" and 0 means
    // first gear, so third gear is entry 2. Keep the order, and leave neutral and reverse out, or
    // the numbers shift. The length follows from the list.
    static constexpr std::array kForwardGearActions{ACTION_1ST_GEAR, ACTION_2ND_GEAR, ACTION_3RD_GEAR,
                                                    ACTION_4TH_GEAR, ACTION_5TH_GEAR, ACTION_6TH_GEAR};

    static constexpr const char* CAMERA_MAP_NAME = "Camera";
    static constexpr const char* ACTION_MOUSE_INPUT = "MouseInput";
    static constexpr const char* ACTION_CHANGE_CAMERA = "Change Camera";
    static constexpr const char* ACTION_LOOK_BACK = "Look Back";
    static constexpr const char* ACTION_ORBIT_CAMERA_HOLD = "Hold";

    // The map's own name is "Optional", unlike the constant's. The feature lab's action is grouped
    // here too.
    static constexpr const char* REPLAY_MAP_NAME = "Optional";
    static constexpr const char* ACTION_RECORD = "Record";
    static constexpr const char* ACTION_REPLAY = "Replay";
    static constexpr const char* ACTION_FEATURE_LAB = "Feature Lab";

    // These carry no number, so a listener of the first two has to start from the gear it is in.
    // Neutral has an event of its own because OnGearShiftedTo has no number for it: 0 is already
    // first gear and -1 reverse.
    static inline Static<Event<>> OnGearShiftedUp, OnGearShiftedDown, OnGearShiftedToN;
    /// 0 is first gear and -1 reverse.
    static inline Static<Event<int>> OnGearShiftedTo;
    static inline Static<Event<Vekt_Gearbox::TransmissionType>> OnGearToggle;
    static inline Static<Event<Vekt_Gearbox::SemiAutomaticDNRPGear>> OnAutomaticGear;
    static inline Static<Event<>> OnChangedCamera;
    // Unlike a bare press, these pass a state, so a listener is told of the end as well as the
    // start.
    static inline Static<Event<bool>> OnLookBackCamera, OnHoldOrbitCamera;
    static inline Static<Event<>> OnPressedLowBeamLights, OnPressedHighBeamLights;
    static inline Static<Event<>> OnPressedLeftIndicatorLights, OnPressedRightIndicatorLights, OnPressedIndicatorLights;
    static inline Static<Event<>> OnStartEngine, OnStopEngine;
    static inline Static<Event<>> OnSteeringHelper, OnTractionHelper, OnAngularDragHelper, OnABS, OnESP, OnTCS;
    static inline Static<Event<>> OnRecord, OnReplay, OnTrailerDetach, OnOptions, OnFeatureLab;

    /// Never null. Cars share this very record.
    const std::shared_ptr<Vekt_Inputs>& GetInputs();
    /// Stops reading the devices, and hands out this record from now on.
    void OverrideInputs(std::shared_ptr<Vekt_Inputs> record);
    /// The devices are read again, into the record that was handed in.
    void DisableOverrideInputs() { overrideInputs = false; }
    static bool IsTypingInInputField();

    // Each raises its event.
    static void GearShiftUp() { OnGearShiftedUp.raise(); }
    static void GearShiftDown() { OnGearShiftedDown.raise(); }
    static void GearShiftToN() { OnGearShiftedToN.raise(); }
    static void ToggleGear(Vekt_Gearbox::TransmissionType type) { OnGearToggle.raise(type); }
    static void AutomaticGear(Vekt_Gearbox::SemiAutomaticDNRPGear position) { OnAutomaticGear.raise(position); }
    static void ChangeCamera() { OnChangedCamera.raise(); }
    static void LookBackCamera(bool state) { OnLookBackCamera.raise(state); }
    static void HoldOrbitCamera(bool state) { OnHoldOrbitCamera.raise(state); }
    static void LowBeamHeadlights() { OnPressedLowBeamLights.raise(); }
    static void HighBeamHeadlights() { OnPressedHighBeamLights.raise(); }
    static void IndicatorLeftlights() { OnPressedLeftIndicatorLights.raise(); }
    static void IndicatorRightlights() { OnPressedRightIndicatorLights.raise(); }
    static void Indicatorlights() { OnPressedIndicatorLights.raise(); }
    // One action name, ACTION_START_ENGINE, covers both starting and stopping, but the events are
    // separate. Neither method looks at the engine, so the caller must have chosen between them.
    static void StartEngine() { OnStartEngine.raise(); }
    static void StopEngine() { OnStopEngine.raise(); }
    static void SteeringHelper() { OnSteeringHelper.raise(); }
    static void TractionHelper() { OnTractionHelper.raise(); }
    static void AngularDragHelper() { OnAngularDragHelper.raise(); }
    static void ABS() { OnABS.raise(); }
    static void ESP() { OnESP.raise(); }
    static void TCS() { OnTCS.raise(); }
    static void Record() { OnRecord.raise(); }
    static void Replay() { OnReplay.raise(); }
    static void TrailDetach() { OnTrailerDetach.raise(); }
    static void Options() { OnOptions.raise(); }
    static void FeatureLab() { OnFeatureLab.raise(); }

    /// The buttons' listeners are attached; at most once for each enable.
    bool eventsSubscribed = false;

    void onCreate();
    void onEnable();
    void onUpdate();
    void onPause(bool paused);
    void onDisable();

private:
    struct Subscription {
        // Lets Unsubscribe pick out the entries of one map and leave the rest attached. The names
        // are static constants, so the pointer outlives the entry.
        const char* map; ///< one of the map names above
        Event<>* event;
        ListenerToken token;
    };

    // Goes with eventsSubscribed: a second set of listeners would make one press of "Gear Shift
    // Up" raise OnGearShiftedUp twice, and so ask for two gears.
    void SubscribeButtons();
    void Unsubscribe(const char* map);
    // The request is a std::function, so it can capture a value, such as the number of a forward
    // gear. OnHeld takes a plain function pointer, which fits LookBackCamera and HoldOrbitCamera.
    void OnPerformed(const char* map, const char* action, std::function<void()> request);
    void OnHeld(const char* action, void (*request)(bool));
    void GetKeyboardInputs(Vekt_Inputs& record);
    static void GetMobileInputs(Vekt_Inputs& record);

    // Whoever copied this pointer before OverrideInputs still holds the earlier record, so ask
    // GetInputs again after a change.
    Transient<std::shared_ptr<Vekt_Inputs>> inputs;
    Asset<ActionSet> inputActionsInstance;
    // Only says whether the devices are read. Clearing it does not bring back the record that was
    // in use before the override.
    bool overrideInputs = false;
    Transient<std::vector<Subscription>> m_subscriptions;
};
