#pragma once

#include "framework/onfoot/items/ItemType.h"

namespace onfoot {

/// What a character carries, and the one item in his hand. The item is out of sight while he drives or rides.
class Inventory : public Behaviour {
public:
    /// A swing began.
    Event<Asset<ItemType>> itemUsed;

    /// Added before his first frame.
    std::vector<ItemStack> loadout;

    const std::vector<ItemStack>& items() const { return m_items; }
    int amountOf(const Asset<ItemType>& type) const;
    void addItem(const Asset<ItemType>& type, int amount = 1);
    void removeItem(const Asset<ItemType>& type, int amount = 1);
    void removeAllItems();

    const Asset<ItemType>& equipped() const { return m_equipped; }
    /// False when he has none.
    bool equip(const Asset<ItemType>& type);
    void unequip();

    /// Swings the item in hand. The blow lands on the nearest `DamageTarget` in reach when the animation says
    /// `moment::kStrike`. False when he has nothing in hand or is busy.
    bool use();
    bool isSwinging() const { return Time::now() < m_swingEndsAt; }

    void onStart();
    void onUpdate();

private:
    void animationEvent(const std::string& name);
    void strike();

    std::vector<ItemStack> m_items;
    Asset<ItemType> m_equipped;
    Ref<SceneObject> m_shown;
    float m_swingEndsAt = 0;
};

} // namespace onfoot
