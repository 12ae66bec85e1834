/*
 * Moves items in and out of a character's hands. Switching by id looks the item up and hands it to
 * EquipItem, which swaps it through Equip and then works out the selection flags from both hands.
 * Items put away are hidden, not removed from their list.
 */
#include "game/kits/kqo/core/KqoInventory.h"

#include "game/kits/kqo/core/KqoCharacterBrain.h"

namespace KqoTPS::InventorySystem {

void KqoInventory::onCreate() {
    for (const Ref<KqoHoldableItem>& item : HoldableItensRightHand)
        if (item && item != HoldableItemInUseInRightHand) item->object()->setActive(false);
    for (const Ref<KqoHoldableItem>& item : HoldableItensLeftHand)
        if (item && item != HoldableItemInUseInLeftHand) item->object()->setActive(false);
}

Ref<KqoHoldableItem> KqoInventory::ItemOfId(int id, bool RightHand) const {
    // Items without a slot carry -1, so a negative id must not be matched against them.
    if (id < 0) return nullptr;
    for (const Ref<KqoHoldableItem>& item : RightHand ? HoldableItensRightHand : HoldableItensLeftHand)
        if (item && item->ItemSwitchID == id) return item;
    return nullptr;
}

void KqoInventory::Equip(const Ref<KqoHoldableItem>& item, bool RightHand) {
    Ref<KqoHoldableItem>& held = RightHand ? HoldableItemInUseInRightHand : HoldableItemInUseInLeftHand;
    if (held == item) return;
    if (held) {
        // The old item is told first, while its owner is still set, and only then loses it.
        held->OnUnequip();
        held->TPSOwner = nullptr;
    }
    // Recorded before OnEquip, so the item finds the hand already up to date.
    held = item;
    (RightHand ? CurrentRightHandItemID : CurrentLeftHandItemID) = item ? item->ItemSwitchID : -1;
    if (item) item->OnEquip(get<CharacterBrain::KqoCharacterBrain>());
}

void KqoInventory::SwitchToItem(int id, bool RightHand) {
    Ref<KqoHoldableItem> item = ItemOfId(id, RightHand);
    // A pair's second half may also live in the right hand's list.
    if (!item && !RightHand) item = ItemOfId(id, true);
    // Only noted: the missing item still goes on as null and empties the hand.
    if (id >= 0 && !item)
        Log::info("[Kqo] {} has no item {} for its {} hand", name(), id, RightHand ? "right" : "left");
    EquipItem(item, RightHand);
}

void KqoInventory::EquipItem(const Ref<KqoHoldableItem>& item, bool RightHand) {
    Equip(item, RightHand);
    IsItemSelected = HoldableItemInUseInRightHand || HoldableItemInUseInLeftHand;
    IsDualWielding = HoldableItemInUseInRightHand && HoldableItemInUseInLeftHand;
}

bool KqoInventory::AddItem(const Ref<KqoHoldableItem>& item) {
    if (!item) return false;
    for (const Ref<KqoHoldableItem>& listed : HoldableItensRightHand)
        if (listed == item) return false;
    HoldableItensRightHand.push_back(item);
    if (RightHandHolder) item->transform()->setParent(RightHandHolder, Keep::Local);
    if (item != HoldableItemInUseInRightHand) item->object()->setActive(false);
    return true;
}

int KqoInventory::NextItemId(int step) const {
    std::vector<int> ids;
    for (const Ref<KqoHoldableItem>& item : HoldableItensRightHand)
        if (item) ids.push_back(item->ItemSwitchID);
    if (ids.empty()) return -1;
    std::sort(ids.begin(), ids.end());
    // The empty hand is one of the stops.
    ids.insert(ids.begin(), -1);
    const auto at = std::find(ids.begin(), ids.end(), CurrentRightHandItemID);
    // A current id that isn't listed counts as the empty hand.
    const int index = at == ids.end() ? 0 : int(at - ids.begin());
    const int count = int(ids.size());
    // The added count keeps the index from going negative. Items 2 and 0 give the stops -1, 0, 2:
    // a step of 1 from 2 wraps to -1, and a step of -1 from -1 wraps to 2.
    return ids[((index + step) % count + count) % count];
}

} // namespace KqoTPS::InventorySystem
