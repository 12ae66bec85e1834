#pragma once

#include "game/kits/kqo/core/KqoItem.h"

namespace KqoTPS::InventorySystem {

/// What a character carries and what is in his hands. Items are scene objects under the hand they are held in,
/// hidden until equipped.
class KqoInventory : public Behaviour {
public:
    /// The items the right hand can hold, each equipped by its `ItemSwitchID`.
    std::vector<Ref<KqoHoldableItem>> HoldableItensRightHand;
    /// Items the left hand holds as one half of a dual-wielded pair.
    std::vector<Ref<KqoHoldableItem>> HoldableItensLeftHand;
    Ref<KqoHoldableItem> HoldableItemInUseInRightHand;
    Ref<KqoHoldableItem> HoldableItemInUseInLeftHand;
    int CurrentRightHandItemID = -1;
    int CurrentLeftHandItemID = -1;
    bool IsItemSelected = false;
    bool IsDualWielding = false;
    /// The item lying within reach that a pick-up would take, or nothing.
    Ref<KqoItem> ItemToPickUp;
    /// Where held items hang: the hand bones, found on the character's model when unset.
    Ref<Transform> RightHandHolder;
    Ref<Transform> LeftHandHolder;

    /// Equips the item of that switch id in the given hand, or empties the hand for -1 or an unknown id.
    void SwitchToItem(int id, bool RightHand);
    /// Equips that very item in the given hand, listed or not: a pair's two halves may share one switch id.
    void EquipItem(const Ref<KqoHoldableItem>& item, bool RightHand);
    /// Adds an item to the right hand's list, hidden under the holder; refused for one already listed.
    bool AddItem(const Ref<KqoHoldableItem>& item);
    /// The listed item of that id, or nothing.
    Ref<KqoHoldableItem> ItemOfId(int id, bool RightHand) const;
    /// The next or previous listed id after the current one, wrapping; -1 when the list is empty.
    int NextItemId(int step) const;

    void onCreate();

private:
    void Equip(const Ref<KqoHoldableItem>& item, bool RightHand);
};

} // namespace KqoTPS::InventorySystem
