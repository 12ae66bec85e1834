/*
 * Builds the default input actions for driving, with their keyboard, mouse and gamepad controls.
 * drivingKeys makes an empty ActionSet and passes it to four binders in turn, which fill it with
 * the pedals and steering, the buttons, the camera controls and the replay and lab tools. Map and
 * action names come from the constants of Vekt_InputManager, so a control is found under the same
 * name that it was added by.
 */
#include "content/cars/driving/DrivingKeys.h"

#include "engine/input/ActionSet.h"
#include "game/car/input/Vekt_InputActions.h"
#include "game/car/input/Vekt_InputManager.h"

namespace content {

namespace {

using Names = Vekt_InputManager;

void bindPedals(ActionSet& set) {
    // These are value actions, which carry an amount, so a trigger can ask for half throttle. The
    // lambda returns a reference, so the chained binds change the action held in the set.
    const auto value = [&](const char* name) -> InputAction& { return set.addValue(Names::DRIVING_MAP_NAME, name); };
    value(Names::ACTION_THROTTLE).bind("<Keyboard>/w").bind("<Keyboard>/upArrow").bind("<Gamepad>/rightTrigger");
    value(Names::ACTION_BRAKE).bind("<Keyboard>/s").bind("<Keyboard>/downArrow").bind("<Gamepad>/leftTrigger");
    // Each pair gives the left key first and the right key second; swapped, they would steer the
    // wrong way.
    value(Names::ACTION_STEER)
        .bindAxis("<Keyboard>/a", "<Keyboard>/d")
        .bindAxis("<Keyboard>/leftArrow", "<Keyboard>/rightArrow")
        .bind("<Gamepad>/leftStick/x");
    value(Names::ACTION_HANDBRAKE).bind("<Keyboard>/space").bind("<Gamepad>/buttonSouth");
    value(Names::ACTION_NOS).bind("<Keyboard>/g").bind("<Gamepad>/buttonWest");
    value(Names::ACTION_CLUTCH).bind("<Keyboard>/leftAlt");
}

void bindButtons(ActionSet& set) {
    const auto button = [&](const char* name) -> InputAction& { return set.addButton(Names::DRIVING_MAP_NAME, name); };
    button(Names::ACTION_START_ENGINE).bind("<Keyboard>/i").bind("<Gamepad>/buttonEast");
    button(Names::ACTION_LOW_BEAM).bind("<Keyboard>/l").bind("<Gamepad>/dpad/up");
    button(Names::ACTION_HIGH_BEAM).bind("<Keyboard>/k");
    button(Names::ACTION_INDICATOR_LEFT).bind("<Keyboard>/q").bind("<Gamepad>/dpad/left");
    button(Names::ACTION_INDICATOR_RIGHT).bind("<Keyboard>/x").bind("<Gamepad>/dpad/right");
    button(Names::ACTION_INDICATORS).bind("<Keyboard>/z").bind("<Gamepad>/dpad/down");
    button(Names::ACTION_TRAIL_DETACH).bind("<Keyboard>/t");
    button(Names::ACTION_GEAR_SHIFT_UP).bind("<Keyboard>/leftShift").bind("<Gamepad>/rightShoulder");
    button(Names::ACTION_GEAR_SHIFT_DOWN).bind("<Keyboard>/leftCtrl").bind("<Gamepad>/leftShoulder");
    button(Names::ACTION_N_GEAR).bind("<Keyboard>/n");
    // Reverse and the single gears are for a gear lever, which the player binds.
    button(Names::ACTION_R_GEAR).bind("");
    for (const char* gear : Names::kForwardGearActions) button(gear).bind("");
}

void bindCamera(ActionSet& set) {
    const char* map = Names::CAMERA_MAP_NAME;
    // Mouse movement comes in counts but a stick gives at most 1 per axis, hence the scale: a
    // stick pushed halfway, 0.5, counts as 5.
    set.addValue(map, Names::ACTION_MOUSE_INPUT)
        .bind("<Mouse>/delta")
        .bind({.path = "<Gamepad>/rightStick", .scale = {10, 10}});
    // A pad's player changes the view and looks back too, by the buttons that its sticks and triggers leave free.
    set.addButton(map, Names::ACTION_CHANGE_CAMERA).bind("<Keyboard>/c").bind("<Gamepad>/select");
    set.addButton(map, Names::ACTION_LOOK_BACK).bind("<Keyboard>/b").bind("<Gamepad>/rightStickPress");
    set.addButton(map, Names::ACTION_ORBIT_CAMERA_HOLD).bind("<Mouse>/rightButton");
}

void bindTools(ActionSet& set) {
    set.addButton(Names::REPLAY_MAP_NAME, Names::ACTION_RECORD).bind("<Keyboard>/f9");
    set.addButton(Names::REPLAY_MAP_NAME, Names::ACTION_REPLAY).bind("<Keyboard>/f10");
    // Tab too, which the lab's button names.
    set.addButton(Names::REPLAY_MAP_NAME, Names::ACTION_FEATURE_LAB).bind("<Keyboard>/f8").bind("<Keyboard>/tab");
}

} // namespace

Asset<Vekt_InputActions> drivingKeys() {
    const auto keys = makeAsset<Vekt_InputActions>();
    keys->inputActions = makeAsset<ActionSet>();
    // The braced list compiles only while all four binders have the same signature. They
    // dereference inputActions, so the set has to be made first.
    for (const auto bind : {bindPedals, bindButtons, bindCamera, bindTools}) bind(*keys->inputActions);
    return keys;
}

} // namespace content
