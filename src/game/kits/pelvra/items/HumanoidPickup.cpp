/*
 * Collects items for a character. Contact and trigger callbacks store the touched collectable in
 * collidedWith, and PickUpItem later hands it to the inventory or uses it at once, from onUpdate
 * when pickup is automatic or when called from outside. A completed pickup disables the
 * collectable and clears the stored touch, so the same touch is not taken twice.
 */
#include "game/kits/pelvra/items/HumanoidPickup.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/items/ItemPickup.h"

namespace Pelvra::Player {

using Core::ItemPickup;
using Core::Scriptables::ItemType;

namespace {

// The object's own component wins over the root's, so this can sit on a child such as a body part.
template <class T> Ref<T> onSelfOrRoot(const Component& self) {
    if (const Ref<T> own = self.get<T>()) return own;
    return self.transform()->root()->get<T>();
}

} // namespace

void HumanoidPickup::onCreate() {
    humanoidCore = onSelfOrRoot<HumanoidCore>(*this);
    humanoidHealth = onSelfOrRoot<HumanoidHealth>(*this);
    humanoidInventory = onSelfOrRoot<HumanoidInventory>(*this);
    if (!humanoidCore || !humanoidHealth || !humanoidInventory)
        Log::warning("[Pelvra.Player.HumanoidPickup] The character's core, health or inventory is missing: nothing is "
                     "picked up");
}

void HumanoidPickup::onUpdate() {
    if (automaticPickup) PickUpItem();
}

void HumanoidPickup::ProcessCollision(const Ref<Collider>& other) {
    if (!other) return;
    const Ref<SceneObject> touched = other->object();
    if (!touched->hasTag("Item")) return;
    hasCollidedWith = true;
    const Ref<ItemPickup> item = touched->get<ItemPickup>();
    if (!item) {
        ResetCollision();
        return;
    }
    // The stay callbacks repeat this while touching, so with several collectables in reach the
    // last one reported is the one remembered.
    collidedWith = {touched, true, item, nullptr, touched->get<ParticleSystem>()};
    if (item->type == ItemPickup::Type::WeaponItem) collidedWith.weaponBase = touched->get<Weapon::WeaponBase>();
}

// Leaving some other collider must not drop the item still being touched, so the objects are
// compared first.
void HumanoidPickup::Forget(const Ref<Collider>& other) {
    if (other && other->object() == collidedWith.object) ResetCollision();
}

void HumanoidPickup::ResetCollision() {
    hasCollidedWith = false;
    collidedWith = {};
}

void HumanoidPickup::PickUpItem() {
    if (!hasCollidedWith || !collidedWith.isItem || !collidedWith.itemPickup || !humanoidInventory) return;
    HumanoidInventory& inventory = *humanoidInventory;
    if (inventory.WeaponCount() >= inventory.weaponLimit) return;
    const Ref<ItemPickup> item = collidedWith.itemPickup;
    switch (item->type) {
    case ItemPickup::Type::InventoryItem: inventory.AddItem(item->inventoryItem); break;
    case ItemPickup::Type::WeaponItem: inventory.AddWeapon(collidedWith.weaponBase); break;
    case ItemPickup::Type::InstantUseItem:
        // A missing or unsuitable record returns before the clean-up below, so the collectable
        // stays enabled and remembered.
        if (!item->inventoryItem) {
            Log::warning("[Pelvra.Player.HumanoidPickup] No item record at {}: nothing to use", item->inventoryId);
            return;
        }
        if (item->inventoryItem->itemType == ItemType::Weapon) {
            Log::error("[Pelvra.Player.HumanoidPickup] A weapon record cannot be used at once: {}",
                       item->inventoryItem->name);
            return;
        }
        // Must come before ResetCollision, because UseInstantItem needs collidedWith.object to
        // know what to destroy.
        UseInstantItem(item->inventoryItem);
        break;
    }
    // Played from the character's source, so the sound does not depend on a collectable that may
    // be destroyed.
    if (item->pickupSound && humanoidCore && humanoidCore->audioSource)
        humanoidCore->audioSource->playOnce(item->pickupSound);
    if (item->boxCollider) item->boxCollider->setEnabled(false);
    Core::stopEffect(collidedWith.particle);
    item->setEnabled(false);
    ResetCollision();
}

// Heals for a Health record; other types just play their sound. It then destroys the remembered
// object, not one looked up from the item, so a direct call with nothing touched does nothing.
void HumanoidPickup::UseInstantItem(Core::Scriptables::InventoryDatabase::Item* item) {
    if (!item || !collidedWith.object) return;
    if (item->itemType == ItemType::Health && humanoidHealth) humanoidHealth->Heal(item->healthBoost);
    if (item->itemSounds.useSound && humanoidCore && humanoidCore->audioSource)
        humanoidCore->audioSource->playOnce(item->itemSounds.useSound, item->itemSounds.soundVolume);
    destroy(collidedWith.object.get());
}

} // namespace Pelvra::Player
