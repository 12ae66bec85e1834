/*
 * Builds the player's keyboard, mouse and gamepad actions in one action set and turns their state
 * into yes/no and axis answers. Build creates the set, stores plain pointers to its actions in the
 * public fields, hooks them up through Listen and enables the set; the queries then read through
 * those pointers. When an action starts or is performed, a handler raises the asset's own event
 * and tells KqoInputManager which device did it. KqoGameManager's mobile flag chooses between the
 * mobile and the ordinary actions for moving, looking, shooting and punching.
 */
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

#include "engine/input/InputControl.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoInputManager.h"

namespace KqoTPS::KqoInputSystem {
namespace {

constexpr float kHoldSeconds = 0.4f; // the input system's default hold

/// A number after `name=` in a processor's text, or the fallback.
float argument(std::string_view text, std::string_view name, float fallback) {
    // The first match of the name with its equals sign wins, and strtof stops at the first
    // character that cannot belong to a number: asking "scaleVector2(x=0.2,y=0.1)" for x reads
    // "0.2,y=0.1)" and gives 0.2. A name followed by no number gives 0, not the fallback.
    const std::size_t at = text.find(std::string(name) + "=");
    if (at == std::string_view::npos) return fallback;
    return std::strtof(std::string(text.substr(at + name.size() + 1)).c_str(), nullptr);
}

/// A binding with a processor as the input system writes it: "scaleVector2(x=1,y=0.6)" or
/// "axisDeadzone(min=20, max=90)".
Binding processed(std::string path, std::string_view processor) {
    // The path is moved away here, so the warning below has to take its text from the binding.
    Binding binding{.path = std::move(path)};
    if (processor.starts_with("scaleVector2")) {
        binding.scale = {argument(processor, "x", 1), argument(processor, "y", 1)};
    } else if (processor.starts_with("axisDeadzone")) {
        binding.deadBelow = argument(processor, "min", 0);
        binding.fullAbove = argument(processor, "max", 0);
    } else {
        Log::warning("[Kqo] The input processor {} is not known; the binding {} reads as it is", processor,
                     binding.path);
    }
    return binding;
}

/// Which device moved an action: the first of its bindings whose control reads now.
KqoInputManager::DeviceKind deviceOf(const InputAction& action) {
    // Bindings are tried in their own order, so with space and the pad's south button both down,
    // Jump is credited to the keyboard.
    for (const Binding& binding : action.bindings()) {
        if (binding.isComposite()) continue;
        const std::optional<InputControl> control = InputControl::find(binding.effectivePath());
        // A path that finds no control is passed over like a control at rest. The squared length
        // lets a stick pushed to the negative side count too: (-1, 0) gives 1.
        if (!control || control->read().lengthSquared() <= 0) continue;
        switch (control->device()) {
        case InputDevice::Keyboard: return KqoInputManager::DeviceKind::Keyboard;
        case InputDevice::Mouse: return KqoInputManager::DeviceKind::Mouse;
        case InputDevice::Gamepad: return KqoInputManager::DeviceKind::Gamepad;
        }
    }
    // This is also the result when the control is back at rest by the time of the report;
    // KqoInputManager ignores it and keeps the current type.
    return KqoInputManager::DeviceKind::None;
}

} // namespace

KqoPlayerCharacterInputAsset::KqoPlayerCharacterInputAsset() {
    Build();
}

KqoPlayerCharacterInputAsset::~KqoPlayerCharacterInputAsset() = default;

void KqoPlayerCharacterInputAsset::Build() {
    // Replacing the set destroys the previous one, so every action pointer has to be assigned
    // again below, and a pointer a caller kept from before a Reset must not be used any more.
    m_Actions = std::make_unique<engine::ActionSet>();
    m_Actions->setName("Kqo Player Character Inputs");
    engine::ActionSet& set = *m_Actions;
    // Clearing the structs also returns their switches to the defaults: MobileShotWhenAiming goes
    // off, ItemSwitchingEnabled and SlotInputsEnabled go on.
    Movement = {};
    ItemSwitching = {};

    MovementActions& m = Movement;
    // The mobile actions listen to pad and mouse paths because the on-screen controls feed such
    // controls themselves; a path changed here must still match the one set on the screen control.
    m.MobileMoveAction = &set.addValue(kMap, "Mobile Move").bind("<Gamepad>/leftStick");
    m.MobileLookAction = &set.addValue(kMap, "Mobile Look").bind(processed("<Mouse>/delta", "scaleVector2(x=1,y=0.6)"));
    m.MobilePunchAction = &set.addValue(kMap, "Mobile Punch").bind("<Gamepad>/buttonNorth");
    m.MobileShotAction = &set.addValue(kMap, "Mobile Shot").bind("<Gamepad>/rightTrigger");
    // Each group lists its paths as up, down, left, right; swapping two of them turns the movement
    // round.
    m.MoveAction = &set.addValue(kMap, "Move")
                        .bindVector("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d")
                        .bindVector("<Gamepad>/leftStick/up", "<Gamepad>/leftStick/down", "<Gamepad>/leftStick/left",
                                    "<Gamepad>/leftStick/right");
    // The two devices are scaled apart because a stick gives a bounded tilt and a mouse a
    // distance: a mouse delta of (10, 10) becomes (2, 1), a stick at (0.5, 0.5) becomes (0.5,
    // 0.3).
    m.LookAction = &set.addValue(kMap, "Look")
                        .bind(processed("<Gamepad>/rightStick", "scaleVector2(x=1,y=0.6)"))
                        .bind(processed("<Mouse>/delta", "scaleVector2(x=0.2,y=0.1)"));
    m.JumpAction = &set.addValue(kMap, "Jump").bind("<Keyboard>/space").bind("<Gamepad>/buttonSouth");
    m.RunAction = &set.addValue(kMap, "Run").bind("<Keyboard>/shift").bind("<Gamepad>/leftStickPress");
    // Shot and Punch share the left mouse button, so one click answers both queries and the caller
    // has to decide which one applies.
    m.ShotAction = &set.addValue(kMap, "Shot").bind("<Mouse>/leftButton").bind("<Gamepad>/rightTrigger");
    m.PunchAction = &set.addValue(kMap, "Punch").bind("<Mouse>/leftButton").bind("<Gamepad>/buttonNorth");
    m.AimAction = &set.addButton(kMap, "Aim").bind("<Gamepad>/leftTrigger").bind("<Mouse>/rightButton");
    m.ReloadAction = &set.addValue(kMap, "Reload").bind("<Keyboard>/r").bind("<Gamepad>/buttonWest");
    // The pad's down button also serves Prone. Crouch waits for no hold, so a press meant for
    // Prone reaches Crouch first.
    m.CrouchAction = &set.addValue(kMap, "Crouch").bind("<Keyboard>/c").bind("<Gamepad>/dpad/down");
    // "press" triggers on the key's press; "hold" once the pad's button has been held.
    m.ProneAction = &set.addValue(kMap, "Prone")
                         .bind("<Keyboard>/z")
                         .bind(Binding{.path = "<Gamepad>/dpad/down", .holdSeconds = kHoldSeconds});
    m.RollAction = &set.addButton(kMap, "Roll").bind("<Keyboard>/ctrl").bind("<Gamepad>/buttonEast");
    InteractAction = &set.addValue(kMap, "Interact").bind("<Keyboard>/f").bind("<Gamepad>/buttonWest");
    OpenInventoryAction = &set.addButton(kMap, "Open Inventory").bind("<Gamepad>/dpad/up").bind("<Keyboard>/tab");

    ItemSwitchingActions& items = ItemSwitching;
    items.EquipeNextItemAction =
        &set.addButton(kMap, "Equipe Next Item").bind("<Keyboard>/e").bind("<Gamepad>/dpad/right");
    items.EquipePreviousItemAction =
        &set.addButton(kMap, "Equipe Previous Item").bind("<Keyboard>/q").bind("<Gamepad>/dpad/left");
    items.EquipItemScrollAction =
        &set.addValue(kMap, "Equip Item Scroll").bind(processed("<Mouse>/scroll/y", "axisDeadzone(min=20, max=90)"));
    // The array holds the addresses of the fields, so the loop below writes into the struct
    // itself: slot 10 fills slots[9] and takes key 10 % 10 = 0.
    InputAction** const slots[] = {&items.EquipSlot1Action, &items.EquipSlot2Action, &items.EquipSlot3Action,
                                   &items.EquipSlot4Action, &items.EquipSlot5Action, &items.EquipSlot6Action,
                                   &items.EquipSlot7Action, &items.EquipSlot8Action, &items.EquipSlot9Action,
                                   &items.EquipSlot10Action};
    // "Equipe Slot 1" to "Equipe Slot 10", on the keys "1" to "9" and "0".
    for (int slot = 1; slot <= 10; ++slot)
        *slots[slot - 1] =
            &set.addButton(kMap, "Equipe Slot " + std::to_string(slot)).bind("<Keyboard>/" + std::to_string(slot % 10));
    // Listen walks the finished set, so an action added after this call would not be reported.
    Listen();
    // The asset is enabled as the engine loads it, and a reset keeps it so.
    set.setEnabled(true);
}

void KqoPlayerCharacterInputAsset::Listen() {
    for (InputAction& action : m_Actions->actions()) {
        // The handler keeps a reference to the action, which therefore has to stay at the same
        // address for as long as the set lives.
        const auto report = [this, &action] {
            OnActionChange.raise(action);
            KqoInputManager::OnActionChange(deviceOf(action));
        };
        // A press that both starts and performs an action reports twice. KqoInputManager raises
        // its change event only when the type differs, so the repeat does not announce the same
        // change again.
        action.started.add(this, report);
        action.performed.add(this, report);
    }
}

void KqoPlayerCharacterInputAsset::SetActiveInputs(bool active) {
    m_Actions->setEnabled(active);
}

// OnActionChange belongs to the asset and keeps its listeners, while those added directly to an
// old action go with it. Build ends by enabling the set, so a reset also ends an earlier
// SetActiveInputs(false).
void KqoPlayerCharacterInputAsset::Reset() {
    Build();
}

Vec2 KqoPlayerCharacterInputAsset::MoveAxis() const {
    const InputAction* action = KqoGameManager::IsMobileControls() ? Movement.MobileMoveAction : Movement.MoveAction;
    // Normalising keeps diagonals from being faster: W and D together give about (0.71, 0.71)
    // instead of (1, 1).
    return action ? KqoMath::Normalized(action->vector()) : Vec2{};
}

Vec2 KqoPlayerCharacterInputAsset::LookAxis() const {
    const InputAction* action = KqoGameManager::IsMobileControls() ? Movement.MobileLookAction : Movement.LookAction;
    // The look vector keeps its length, since that tells how far the mouse or stick moved.
    return action ? action->vector() : Vec2{};
}

namespace {
// These helpers answer no for a null action, so the queries below need no check of their own.
bool held(const InputAction* action) {
    return action && action->held();
}
bool pressed(const InputAction* action) {
    return action && action->pressed();
}
bool performed(const InputAction* action) {
    return action && action->performedThisFrame();
}
} // namespace

bool KqoPlayerCharacterInputAsset::IsJumpTriggered() const {
    return pressed(Movement.JumpAction);
}
bool KqoPlayerCharacterInputAsset::IsRunPressed() const {
    return held(Movement.RunAction);
}
bool KqoPlayerCharacterInputAsset::IsRunTriggered() const {
    return pressed(Movement.RunAction);
}
bool KqoPlayerCharacterInputAsset::IsRunPerformed() const {
    return performed(Movement.RunAction);
}

// With MobileShotWhenAiming on, holding the look control fires by itself, next to the shot button;
// with it off only the button does. The punch queries use the same switch with the punch button.
bool KqoPlayerCharacterInputAsset::IsShotPressed() const {
    if (!KqoGameManager::IsMobileControls()) return held(Movement.ShotAction);
    if (Movement.MobileShotWhenAiming) return held(Movement.MobileLookAction) || held(Movement.MobileShotAction);
    return held(Movement.MobileShotAction);
}
bool KqoPlayerCharacterInputAsset::IsShotTriggered() const {
    if (!KqoGameManager::IsMobileControls()) return pressed(Movement.ShotAction);
    if (Movement.MobileShotWhenAiming) return pressed(Movement.MobileLookAction) || pressed(Movement.MobileShotAction);
    return pressed(Movement.MobileShotAction);
}
bool KqoPlayerCharacterInputAsset::IsPunchPressed() const {
    if (!KqoGameManager::IsMobileControls()) return held(Movement.PunchAction);
    if (Movement.MobileShotWhenAiming) return held(Movement.MobileLookAction) || held(Movement.MobilePunchAction);
    return held(Movement.MobilePunchAction);
}
bool KqoPlayerCharacterInputAsset::IsPunchTriggered() const {
    if (!KqoGameManager::IsMobileControls()) return pressed(Movement.PunchAction);
    if (Movement.MobileShotWhenAiming) return pressed(Movement.MobileLookAction) || pressed(Movement.MobilePunchAction);
    return pressed(Movement.MobilePunchAction);
}
bool KqoPlayerCharacterInputAsset::IsAimTriggered() const {
    return pressed(Movement.AimAction);
}
// Unlike the other Pressed queries, this one answers for the press, just as IsAimTriggered does;
// IsAimHeld follows a button kept down.
bool KqoPlayerCharacterInputAsset::IsAimPressed() const {
    return pressed(Movement.AimAction);
}
bool KqoPlayerCharacterInputAsset::IsAimHeld() const {
    return held(Movement.AimAction);
}
bool KqoPlayerCharacterInputAsset::IsInteractTriggered() const {
    return pressed(InteractAction);
}
bool KqoPlayerCharacterInputAsset::IsInteractPressed() const {
    return held(InteractAction);
}
bool KqoPlayerCharacterInputAsset::IsReloadTriggered() const {
    return pressed(Movement.ReloadAction);
}
bool KqoPlayerCharacterInputAsset::IsRollTriggered() const {
    return pressed(Movement.RollAction);
}
bool KqoPlayerCharacterInputAsset::IsCrouchTriggered() const {
    return pressed(Movement.CrouchAction);
}
bool KqoPlayerCharacterInputAsset::IsProneTriggered() const {
    return pressed(Movement.ProneAction);
}
bool KqoPlayerCharacterInputAsset::IsOpenInventoryTriggered() const {
    return pressed(OpenInventoryAction);
}
bool KqoPlayerCharacterInputAsset::IsEquipeNextItemTriggered() const {
    if (!ItemSwitching.ItemSwitchingEnabled) return false;
    const InputAction* scroll = ItemSwitching.EquipItemScrollAction;
    // The scroll is read by its sign, positive for next and negative for previous. It is a value
    // and not a press, so it answers yes on every frame it stays above zero.
    return performed(ItemSwitching.EquipeNextItemAction) || (scroll && scroll->value() > 0);
}
bool KqoPlayerCharacterInputAsset::IsEquipePreviousItemTriggered() const {
    if (!ItemSwitching.ItemSwitchingEnabled) return false;
    const InputAction* scroll = ItemSwitching.EquipItemScrollAction;
    return performed(ItemSwitching.EquipePreviousItemAction) || (scroll && scroll->value() < 0);
}
bool KqoPlayerCharacterInputAsset::IsEquipSlotTriggered(int slot) const {
    // Slots have their own switch: turning ItemSwitchingEnabled off leaves them working. A number
    // outside 1 to 10 yields a null action and so false.
    if (!ItemSwitching.SlotInputsEnabled) return false;
    return performed(ItemSwitching.EquipSlotAction(slot));
}

namespace {
Static<Asset<KqoPlayerCharacterInputAsset>> s_Shared;
}

Asset<KqoPlayerCharacterInputAsset> DefaultInputAsset() {
    // Later callers get this same asset, so disabling or resetting it affects everyone who holds
    // it.
    if (!*s_Shared) *s_Shared = makeAsset<KqoPlayerCharacterInputAsset>();
    return *s_Shared;
}

// Only the shared handle is dropped. The next DefaultInputAsset call builds a new asset, while a
// holder of the old one goes on reading that one.
void ReleaseDefaultInputAsset() {
    *s_Shared = nullptr;
}

} // namespace KqoTPS::KqoInputSystem
