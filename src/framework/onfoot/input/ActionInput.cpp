/*
 * Answers a character's input queries by name from a set of actions bound to keyboard, mouse and
 * gamepad. The set is built on first use, is switched on and off with the component, and is looked
 * up afresh by each query.
 */
#include "framework/onfoot/input/ActionInput.h"

#include "engine/input/ActionSet.h"

namespace onfoot {
namespace {

/// Mouse axes count in tenths of the pixels moved.
constexpr Vec2 kMouseScale(0.1f, 0.1f);

Asset<ActionSet> makeActions() {
    const char* map = ActionInput::kMap;
    const Asset<ActionSet> set = makeAsset<ActionSet>();
    // The first key of a pair pulls the value down and the second pushes it up, so A is left and D
    // is right.
    set->addValue(map, "Horizontal")
        .bindAxis("<Keyboard>/a", "<Keyboard>/d")
        .bindAxis("<Keyboard>/leftArrow", "<Keyboard>/rightArrow")
        .bind("<Gamepad>/leftStick/x");
    set->addValue(map, "Vertical")
        .bindAxis("<Keyboard>/s", "<Keyboard>/w")
        .bindAxis("<Keyboard>/downArrow", "<Keyboard>/upArrow")
        .bind("<Gamepad>/leftStick/y");
    // Mouse movement and stick deflection stay in separate actions, since one is a distance moved
    // and the other a position held. Thirty pixels read as 3 here.
    set->addValue(map, "Mouse X").bind(Binding{.path = "<Mouse>/delta/x", .scale = kMouseScale});
    set->addValue(map, "Mouse Y").bind(Binding{.path = "<Mouse>/delta/y", .scale = kMouseScale});
    set->addValue(map, "Look X").bind("<Gamepad>/rightStick/x");
    set->addValue(map, "Look Y").bind("<Gamepad>/rightStick/y");
    // Abilities ask for buttons by these exact names, as RunAbility does with "Run", so a renamed
    // action would leave them without a button.
    set->addButton(map, "Jump").bind("<Keyboard>/space").bind("<Gamepad>/buttonSouth");
    set->addButton(map, "Run").bind("<Keyboard>/shift").bind("<Gamepad>/leftShoulder");
    set->addButton(map, "Crouch").bind("<Keyboard>/c").bind("<Gamepad>/buttonEast");
    set->addButton(map, "Action").bind("<Keyboard>/f").bind("<Gamepad>/buttonNorth");
    set->addButton(map, "Use").bind("<Mouse>/leftButton").bind("<Gamepad>/rightTrigger");
    return set;
}

} // namespace

ActionSet& ActionInput::actions() const {
    // The member is mutable because even a const query may come first and have to build the set.
    if (!m_actions) m_actions = makeActions();
    return *m_actions;
}

void ActionInput::onEnable() {
    actions().setEnabled(true);
}

void ActionInput::onDisable() {
    actions().setEnabled(false);
}

float ActionInput::rawAxis(std::string_view name) const {
    const InputAction* action = actions().find(name);
    // An unknown name reads as 0, and as false in the button queries below, so a misspelt one goes
    // unnoticed.
    return action ? action->value() : 0;
}

bool ActionInput::held(std::string_view name) const {
    const InputAction* action = actions().find(name);
    return action && action->held();
}

bool ActionInput::pressed(std::string_view name) const {
    const InputAction* action = actions().find(name);
    return action && action->pressed();
}

bool ActionInput::released(std::string_view name) const {
    const InputAction* action = actions().find(name);
    return action && action->released();
}

} // namespace onfoot
