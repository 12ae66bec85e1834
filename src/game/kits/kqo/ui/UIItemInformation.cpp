/*
 * Refreshes the panel each frame from the item in the player's right hand. An empty hand, a gun
 * and other items take separate paths, and they share helpers that skip absent widgets. Text and
 * visibility are written only when they differ, and a sprite is made only when the item's icon
 * changes.
 */
#include "game/kits/kqo/ui/UIItemInformation.h"

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoItem.h"
#include "game/kits/kqo/core/KqoMeleeWeapon.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"

namespace KqoTPS::InventorySystem::UI {

namespace {
void say(const Ref<Label>& label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}
void fill(const Ref<Picture>& bar, float amount) {
    // A maximum of zero makes the division infinite or not a number, and the bar is then empty; 15
    // of 30 fills it to 0.5.
    if (bar) bar->setFillAmount(std::isfinite(amount) ? math::clamp01(amount) : 0.f);
}
void show(const Ref<SceneObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}
} // namespace

void UIItemInformation::onUpdate() {
    if (!Player) {
        Player = KqoGameManager::PlayerController();
        // The frame that looks for the player ends here, so the panel fills from the next one.
        return;
    }
    if (!Player->Inventory) return;
    CurrentItem = Player->HoldableItemInUseRightHand;
    if (!CurrentItem) {
        // Forgetting the icon makes the same item set its sprite again when it returns to the
        // hand; otherwise the empty hand's picture would remain.
        m_IconShown = nullptr;
        if (Icon) Icon->setSprite(EmptySprite);
        if (Icon) show(Icon->object(), true);
        show(BulletLabel, false);
        say(ItemName, "Hand");
        say(ItemQuantity, "");
        fill(ItemHealth, 1);
        return;
    }
    // An item without a picture shows none, rather than the empty hand.
    if (Icon && CurrentItem->Icon != m_IconShown) {
        m_IconShown = CurrentItem->Icon;
        if (m_IconShown) Icon->setSprite(Sprite::create(m_IconShown));
    }
    if (Icon) show(Icon->object(), bool(CurrentItem->Icon));
    say(ItemName, CurrentItem->ItemName);
    say(ItemQuantity, std::to_string(CurrentItem->Quantity) + "/" + std::to_string(CurrentItem->MaxQuantity));
    if (const auto* gun = dynamic_cast<const WeaponSystem::Weapon*>(CurrentItem.get())) {
        show(BulletLabel, true);
        say(BulletQuantity, std::to_string(gun->BulletsInMagazine) + "/" + std::to_string(gun->TotalBullets));
        fill(ItemHealth, float(gun->BulletsInMagazine) / float(gun->BulletsPerMagazine));
        // A gun's bar is its magazine, so it must leave before the quantity is written to the same
        // bar.
        return;
    }
    show(BulletLabel, false);
    fill(ItemHealth, float(CurrentItem->Quantity) / float(CurrentItem->MaxQuantity));
    // A melee weapon replaces the quantity bar with its health out of 100: 40 gives 0.4.
    if (const auto* blade = dynamic_cast<const WeaponSystem::KqoMeleeWeapon*>(CurrentItem.get()))
        fill(ItemHealth, blade->Health / 100);
}

} // namespace KqoTPS::InventorySystem::UI
