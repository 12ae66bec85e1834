/*
 * Fills one shared record with the player's commands and turns button presses into requests.
 * Enabling takes the action set, enables it and subscribes the buttons; disabling undoes this map
 * by map. Each update rewrites the record in place from touch or from the action set, so whoever
 * holds the pointer sees the new values. An override replaces the record and stops these writes.
 */
#include "game/car/input/Vekt_InputManager.h"

#include "engine/input/ActionSet.h"
#include "engine/ui/TextField.h"
#include "game/car/input/Vekt_InputActions.h"
#include "game/car/input/touch/Vekt_MobileInputs.h"
#include "game/car/settings/Vekt_Settings.h"

// Creates the record on first use. It cannot be null afterwards, since OverrideInputs refuses
// null.
const std::shared_ptr<Vekt_Inputs>& Vekt_InputManager::GetInputs() {
    if (!inputs) inputs = std::make_shared<Vekt_Inputs>();
    return inputs;
}

void Vekt_InputManager::OverrideInputs(std::shared_ptr<Vekt_Inputs> record) {
    if (!record) return Log::warning("Cannot override inputs with null value");
    // This swaps the pointer, so a holder of the earlier record must call GetInputs again to
    // follow. Vekt_Input does so in each update while the player drives.
    inputs = std::move(record);
    overrideInputs = true;
}

bool Vekt_InputManager::IsTypingInInputField() {
    return TextField::anyFocused();
}

void Vekt_InputManager::onCreate() {
    // Any other manager is not kept, so it does not outlive its scene beside the one in use.
    if (Existing() == this) object()->keepAcrossScenes();
}

namespace {

/// A failure in one step is logged and the next step still runs, so that a broken map leaves the others working.
template <class Step> void Guarded(const char* failure, Step&& step) {
    // Catches only what derives from std::exception; anything else still reaches the caller.
    try {
        step();
    } catch (const std::exception& error) {
        Log::error("{}{}", failure, error.what());
    }
}

} // namespace

void Vekt_InputManager::onEnable() {
    Guarded("Failed to initialize input system: ", [this] {
        const Asset<Vekt_InputActions> asset = Vekt_InputActions::Instance();
        // These returns leave only the lambda. `inputActionsInstance` is then not assigned, which
        // is why the other methods test it before use.
        if (!asset) return Log::warning("Vekt_InputActions.Instance is null. Input system will not be initialized.");
        if (!asset->inputActions) return Log::warning("InputActions asset is null in Vekt_InputActions.Instance");
        inputActionsInstance = asset->inputActions;
        // Has its own guard so that a failing check does not keep the set from being enabled
        // below. A missing map is logged and the rest goes on.
        Guarded("Failed to cache action maps: ", [this] {
            for (const char* map : {DRIVING_MAP_NAME, CAMERA_MAP_NAME, REPLAY_MAP_NAME})
                if (!inputActionsInstance->hasMap(map)) Log::error("Could not find action map: {}", map);
        });
        inputActionsInstance->setEnabled(true);
        SubscribeButtons();
    });
}

void Vekt_InputManager::onDisable() {
    if (!inputActionsInstance) return;
    // One guard for each map, so a failure in one still lets the listeners of the others be
    // removed.
    Guarded("Failed to unsubscribe from driving map events: ", [this] { Unsubscribe(DRIVING_MAP_NAME); });
    Guarded("Failed to unsubscribe from camera map events: ", [this] { Unsubscribe(CAMERA_MAP_NAME); });
    Guarded("Failed to unsubscribe from replay map events: ", [this] { Unsubscribe(REPLAY_MAP_NAME); });
    // Must wait until all three maps are done, because Unsubscribe finds its tokens in this list.
    // Clearing the flag below lets the next onEnable subscribe again.
    m_subscriptions.clear();
    eventsSubscribed = false;
    inputActionsInstance->setEnabled(false);
}

void Vekt_InputManager::Unsubscribe(const char* map) {
    for (const Subscription& each : m_subscriptions)
        if (std::string_view(each.map) == map) each.event->remove(each.token);
}

void Vekt_InputManager::SubscribeButtons() {
    // Sets the flag and tests its old value in one go. A second call returns here; without this,
    // each press would run its request twice.
    if (std::exchange(eventsSubscribed, true)) return;
    Guarded("Failed to subscribe to driving map events: ", [this] {
        OnPerformed(DRIVING_MAP_NAME, ACTION_START_ENGINE, StartEngine);
        OnPerformed(DRIVING_MAP_NAME, ACTION_LOW_BEAM, LowBeamHeadlights);
        OnPerformed(DRIVING_MAP_NAME, ACTION_HIGH_BEAM, HighBeamHeadlights);
        OnPerformed(DRIVING_MAP_NAME, ACTION_INDICATOR_RIGHT, IndicatorRightlights);
        OnPerformed(DRIVING_MAP_NAME, ACTION_INDICATOR_LEFT, IndicatorLeftlights);
        OnPerformed(DRIVING_MAP_NAME, ACTION_INDICATORS, Indicatorlights);
        OnPerformed(DRIVING_MAP_NAME, ACTION_GEAR_SHIFT_UP, GearShiftUp);
        OnPerformed(DRIVING_MAP_NAME, ACTION_GEAR_SHIFT_DOWN, GearShiftDown);
        OnPerformed(DRIVING_MAP_NAME, ACTION_TRAIL_DETACH, TrailDetach);
        OnPerformed(DRIVING_MAP_NAME, ACTION_N_GEAR, GearShiftToN);
        OnPerformed(DRIVING_MAP_NAME, ACTION_R_GEAR, [] { OnGearShiftedTo.raise(Vekt_Gearbox::kReverseGear); });
        // The index in the table is the gear number raised, starting at 0. It is captured by
        // value, because the listener runs long after the loop variable is gone.
        for (int gear = 0; gear < int(kForwardGearActions.size()); ++gear)
            OnPerformed(DRIVING_MAP_NAME, kForwardGearActions[gear], [gear] { OnGearShiftedTo.raise(gear); });
    });
    Guarded("Failed to subscribe to camera map events: ", [this] {
        OnPerformed(CAMERA_MAP_NAME, ACTION_CHANGE_CAMERA, ChangeCamera);
        OnHeld(ACTION_LOOK_BACK, LookBackCamera);
        OnHeld(ACTION_ORBIT_CAMERA_HOLD, HoldOrbitCamera);
    });
    Guarded("Failed to subscribe to replay map events: ", [this] {
        OnPerformed(REPLAY_MAP_NAME, ACTION_RECORD, Record);
        OnPerformed(REPLAY_MAP_NAME, ACTION_REPLAY, Replay);
        OnPerformed(REPLAY_MAP_NAME, ACTION_FEATURE_LAB, FeatureLab);
    });
}

void Vekt_InputManager::OnPerformed(const char* map, const char* action, std::function<void()> request) {
    InputAction* button = inputActionsInstance->find(map, action);
    // An action missing from the set just leaves its button dead; the subscriptions after it still
    // follow.
    if (!button) return;
    // Under the pause time stands still, and a press there (the pad's east button goes back in the pause) would
    // start or stop the frozen car.
    const auto unlessTyping = [request] {
        if (!IsTypingInInputField() && Time::scale() > 0) request();
    };
    // The map name is stored with the token so that Unsubscribe can pick out the listeners of one
    // map.
    m_subscriptions.push_back({map, &button->performed, button->performed.add(this, unlessTyping)});
}

/// The release counts even while the player types, so that nothing stays held.
void Vekt_InputManager::OnHeld(const char* action, void (*request)(bool)) {
    // The press goes through OnPerformed and so is ignored while typing or paused. The release
    // below is subscribed directly to avoid those tests.
    OnPerformed(CAMERA_MAP_NAME, action, [request] { request(true); });
    if (InputAction* button = inputActionsInstance->find(CAMERA_MAP_NAME, action))
        m_subscriptions.push_back(
            {CAMERA_MAP_NAME, &button->canceled, button->canceled.add(this, [request] { request(false); })});
}

void Vekt_InputManager::onUpdate() {
    // The record belongs to the overriding driver now, and writing here would replace its
    // commands.
    if (overrideInputs) return;
    Vekt_Inputs& record = *GetInputs();
    if (VektSettings() && VektSettings()->mobileControllerEnabled)
        GetMobileInputs(record);
    else
        GetKeyboardInputs(record);
    // Runs after either reader, so letters typed into a field do not drive the car. The fields not
    // named fall back to their defaults, and only the look input is carried over.
    if (IsTypingInInputField()) record = {.mouseInput = record.mouseInput};
}

void Vekt_InputManager::GetKeyboardInputs(Vekt_Inputs& record) {
    if (!inputActionsInstance) return;
    ActionSet& actions = *inputActionsInstance;
    // Both maps are needed: if one is missing, nothing is read and the record keeps its last
    // values.
    if (!actions.hasMap(DRIVING_MAP_NAME) || !actions.hasMap(CAMERA_MAP_NAME)) return;
    // What was read before a failure stays in the record.
    Guarded("Error reading keyboard inputs: ", [&] {
        // A missing or disabled action leaves the field untouched rather than setting it to 0.
        const auto read = [&](const char* name, float& value) {
            if (const InputAction* action = actions.find(DRIVING_MAP_NAME, name); action && action->enabled())
                value = action->value();
        };
        read(ACTION_THROTTLE, record.throttleInput);
        read(ACTION_BRAKE, record.brakeInput);
        read(ACTION_STEER, record.steerInput);
        read(ACTION_HANDBRAKE, record.handbrakeInput);
        read(ACTION_NOS, record.nosInput);
        read(ACTION_CLUTCH, record.clutchInput);
        if (const InputAction* look = actions.find(CAMERA_MAP_NAME, ACTION_MOUSE_INPUT); look && look->enabled())
            record.mouseInput = look->vector();
    });
}

// Touch supplies neither clutch nor look input, so those fields keep what they held. Without a
// touch part the whole record stays as it is.
void Vekt_InputManager::GetMobileInputs(Vekt_Inputs& record) {
    const Ref<Vekt_MobileInputs> touch = Vekt_MobileInputs::Instance();
    if (!touch) return;
    record.throttleInput = touch->throttleInput;
    record.brakeInput = touch->brakeInput;
    record.steerInput = touch->steerInput;
    record.handbrakeInput = touch->ebrakeInput;
    record.nosInput = touch->nosInput;
}

void Vekt_InputManager::onPause(bool paused) {
    // Going on requires that the set is still in the opposite state: enabled when pausing,
    // disabled when resuming. A repeated call therefore does nothing, and neither does one during
    // an override.
    if (!inputActionsInstance || overrideInputs || inputActionsInstance->enabled() != paused) return;
    Guarded("Vekt_InputManager: Error handling application pause: ", [&] {
        inputActionsInstance->setEnabled(!paused);
        // The reader skips disabled actions, so a pedal held at the moment of pausing would
        // otherwise stay pressed in the record.
        if (paused) GetInputs()->Clear();
    });
}
