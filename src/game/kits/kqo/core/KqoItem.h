#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
}

namespace KqoTPS::CharacterBrain {
class KqoCharacterBrain;
}

namespace KqoTPS::InventorySystem {

/// Anything a character of the package can carry: its name, the key that equips it and how many he holds.
class KqoItem : public Behaviour {
public:
    std::string ItemName;
    /// The slot it is equipped by: `SwitchToItem(id)` takes the item whose id this is. -1 for none.
    int ItemSwitchID = -1;
    Asset<engine::Texture> Icon;
    int Quantity = 1;
    int MaxQuantity = 1;
};

/// An item held in a hand, posed by its holder's arms.
class KqoHoldableItem : public KqoItem {
public:
    /// Equipping it also equips `DualItemToWielding` in the other hand.
    bool ForceDualWielding = false;
    Ref<KqoHoldableItem> DualItemToWielding;
    /// Never raises its holder's aiming pose by itself, as a stick's aim would.
    bool BlockFireMode = false;
    /// Held with both hands: the left hand goes to `LeftHandGrip`.
    bool TwoHanded = false;
    /// Where the holding hand's palm sits, and where the other hand takes it, in the item's own axes.
    Ref<Transform> RightHandGrip;
    Ref<Transform> LeftHandGrip;

    /// The character holding it, or nothing while it lies in the inventory or on the ground.
    Ref<CharacterBrain::KqoCharacterBrain> TPSOwner;
    bool IsEquipped() const { return static_cast<bool>(TPSOwner) && object()->activeSelf(); }

    /// The inventory shows it in the hand and hides it again; the owner may be empty on the way out.
    virtual void OnEquip(const Ref<CharacterBrain::KqoCharacterBrain>& owner);
    virtual void OnUnequip();
};

} // namespace KqoTPS::InventorySystem
