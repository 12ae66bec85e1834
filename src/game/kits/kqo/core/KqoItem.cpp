/*
 * Shows an item when equipped and records its holder; unequipping only hides it, and the inventory
 * clears the owner.
 */
#include "game/kits/kqo/core/KqoItem.h"

#include "game/kits/kqo/core/KqoCharacterBrain.h"

namespace KqoTPS::InventorySystem {

void KqoHoldableItem::OnEquip(const Ref<CharacterBrain::KqoCharacterBrain>& owner) {
    TPSOwner = owner;
    object()->setActive(true);
}

void KqoHoldableItem::OnUnequip() {
    object()->setActive(false);
}

} // namespace KqoTPS::InventorySystem
