#pragma once

#include "engine/Prelude.h"
#include "engine/input/ActionSet.h"

namespace KqoTPS::KqoInputSystem {

struct MovementActions {
    bool MobileShotWhenAiming = false;
    InputAction* MobileMoveAction = nullptr;
    InputAction* MobileLookAction = nullptr;
    InputAction* MobilePunchAction = nullptr;
    InputAction* MobileShotAction = nullptr;
    InputAction* MoveAction = nullptr;
    InputAction* LookAction = nullptr;
    InputAction* JumpAction = nullptr;
    InputAction* RunAction = nullptr;
    InputAction* ShotAction = nullptr;
    InputAction* PunchAction = nullptr;
    InputAction* AimAction = nullptr;
    InputAction* ReloadAction = nullptr;
    InputAction* CrouchAction = nullptr;
    InputAction* ProneAction = nullptr;
    InputAction* RollAction = nullptr;
};

struct ItemSwitchingActions {
    bool ItemSwitchingEnabled = true;
    bool SlotInputsEnabled = true;
    InputAction* EquipeNextItemAction = nullptr;
    InputAction* EquipePreviousItemAction = nullptr;
    InputAction* EquipItemScrollAction = nullptr;
    InputAction* EquipSlot1Action = nullptr;
    InputAction* EquipSlot2Action = nullptr;
    InputAction* EquipSlot3Action = nullptr;
    InputAction* EquipSlot4Action = nullptr;
    InputAction* EquipSlot5Action = nullptr;
    InputAction* EquipSlot6Action = nullptr;
    InputAction* EquipSlot7Action = nullptr;
    InputAction* EquipSlot8Action = nullptr;
    InputAction* EquipSlot9Action = nullptr;
    InputAction* EquipSlot10Action = nullptr;

    /// Slot 1 to 10's action; null for any other number.
    InputAction* EquipSlotAction(int slot) const {
        const std::array<InputAction*, 10> slots{EquipSlot1Action, EquipSlot2Action, EquipSlot3Action, EquipSlot4Action,
                                                 EquipSlot5Action, EquipSlot6Action, EquipSlot7Action, EquipSlot8Action,
                                                 EquipSlot9Action, EquipSlot10Action};
        return slot >= 1 && slot <= 10 ? slots[slot - 1] : nullptr;
    }
};

/// Every command of the package's player, read through one shared asset: it owns the input actions and answers plain
/// questions (was jump pressed this frame, the move axis). Nothing else of the package reads devices.
class KqoPlayerCharacterInputAsset : public Resource {
public:
    static constexpr const char* kMap = "Kqo";

    KqoPlayerCharacterInputAsset();
    ~KqoPlayerCharacterInputAsset() override;

    InputAction* InteractAction = nullptr;
    InputAction* OpenInventoryAction = nullptr;
    MovementActions Movement;
    ItemSwitchingActions ItemSwitching;

    /// The actions themselves, for the on-screen controls and the device watch.
    engine::ActionSet& Actions() { return *m_Actions; }

    /// Enables or disables every action.
    void SetActiveInputs(bool active);
    /// Rebuilds every action with its default bindings; the asset is left enabled as it was.
    void Reset();

    Vec2 MoveAxis() const;
    Vec2 LookAxis() const;
    bool IsJumpTriggered() const;
    bool IsRunPressed() const;
    bool IsRunTriggered() const;
    bool IsRunPerformed() const;
    bool IsShotPressed() const;
    bool IsShotTriggered() const;
    bool IsPunchPressed() const;
    bool IsPunchTriggered() const;
    bool IsAimTriggered() const;
    bool IsAimPressed() const;
    /// Held, which the package's own queries never ask: the player holds his aim with the button down.
    bool IsAimHeld() const;
    bool IsInteractTriggered() const;
    bool IsInteractPressed() const;
    bool IsReloadTriggered() const;
    bool IsRollTriggered() const;
    bool IsCrouchTriggered() const;
    bool IsProneTriggered() const;
    bool IsOpenInventoryTriggered() const;
    bool IsEquipeNextItemTriggered() const;
    bool IsEquipePreviousItemTriggered() const;
    /// Slot 1 to 10; false for any other number.
    bool IsEquipSlotTriggered(int slot) const;
    bool IsEquipSlot1Triggered() const { return IsEquipSlotTriggered(1); }
    bool IsEquipSlot2Triggered() const { return IsEquipSlotTriggered(2); }
    bool IsEquipSlot3Triggered() const { return IsEquipSlotTriggered(3); }
    bool IsEquipSlot4Triggered() const { return IsEquipSlotTriggered(4); }
    bool IsEquipSlot5Triggered() const { return IsEquipSlotTriggered(5); }
    bool IsEquipSlot6Triggered() const { return IsEquipSlotTriggered(6); }
    bool IsEquipSlot7Triggered() const { return IsEquipSlotTriggered(7); }
    bool IsEquipSlot8Triggered() const { return IsEquipSlotTriggered(8); }
    bool IsEquipSlot9Triggered() const { return IsEquipSlotTriggered(9); }
    bool IsEquipSlot10Triggered() const { return IsEquipSlotTriggered(10); }

    /// Raised for every action that starts or is performed, for the device watch.
    Event<const InputAction&> OnActionChange;

private:
    void Build();
    void Listen();

    std::unique_ptr<engine::ActionSet> m_Actions;
};

/// The scene's shared asset, made on first use.
Asset<KqoPlayerCharacterInputAsset> DefaultInputAsset();
/// Lets go of it, as the scene that used it goes: it dies with the last character that holds it.
void ReleaseDefaultInputAsset();

} // namespace KqoTPS::KqoInputSystem
