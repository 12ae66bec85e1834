/*
 * Runs a collectable from the item's side. On creation it looks up its database record and fixes
 * the two ends of its bob; each update then moves and spins it. A trigger contact stores the
 * character in collidedObject, which PickUpItem needs before it can hand anything over. A
 * successful handover hides and disables the item and clears that record, while a refused one
 * leaves it in place for another try.
 */
#include "game/kits/pelvra/items/ItemPickup.h"

#include "engine/render/Renderer.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/hud/GameManager.h"
#include "game/kits/pelvra/weapons/ProjectileBase.h"

namespace Pelvra::Core {

using Scriptables::ItemType;

void stopEffect(const Ref<ParticleSystem>& effect) {
    if (!effect) return;
    for (const Ref<ParticleSystem>& each : effect->getAllInChildren<ParticleSystem>()) {
        each->stop();
        each->clear();
    }
}

void ItemPickup::onCreate() {
    if (const Ref<GameManager> manager = GameManager::Instance(); manager && manager->inventoryDatabase)
        inventoryItem = manager->inventoryDatabase->Find(inventoryId);
    audioSource = get<SoundSource>();
    boxCollider = get<BoxCollider>();
    particleEffect = get<ParticleSystem>();
    // The ends are fixed here in world space. While itemFloat is on, an item moved later is put
    // back between them.
    const Vec3 at = transform()->position();
    top = at + Vec3(0, distance, 0);
    bottom = at - Vec3(0, distance, 0);
    if (type == Type::WeaponItem) weaponBase = get<Weapon::WeaponBase>();
}

void ItemPickup::onUpdate() {
    // A weapon given to someone by other means than this pickup is no longer lying about.
    if (type == Type::WeaponItem && weaponBase && weaponBase->humanoidCore) {
        setEnabled(false);
        return;
    }
    if (itemFloat) {
        if (floatPercent < 1) {
            // At height 1 with distance 0.2 the ends are 1.2 and 0.8, and half a sweep gives 1.
            // The first sweep starts at the top, not where the item was placed.
            floatPercent += Time::delta() * floatLerpSpeed;
            const float t = math::clamp(floatPercent, 0.f, 1.f);
            transform()->setPosition(direction == Direction::Up ? lerp(top, bottom, t) : lerp(bottom, top, t));
        }
        if (floatPercent >= 1) {
            // The clamp above has already put the item exactly at the end where the reversed sweep
            // begins, so the turn causes no jump.
            floatPercent = 0;
            direction = direction == Direction::Up ? Direction::Down : Direction::Up;
        }
    }
    if (itemRotate) transform()->rotate(Quat::angleAxis(Time::delta() * rotationSpeed, rotationAxis));
    if (automaticPickup) PickUpItem();
}

void ItemPickup::ProcessCollision(const Ref<Collider>& other) {
    if (!other) return;
    const Ref<SceneObject> touched = other->object();
    if (!touched->hasTag("Player") && !touched->hasTag("Bone")) return;
    // A body part may be what touched, so the character is looked up from its root.
    const Ref<SceneObject> root = Weapon::characterRoot(*other->transform())->object();
    // One character can enter with several colliders; the repeats are dropped before the component
    // lookups.
    if (collidedObject.hasCollided && collidedObject.root == root) return;
    const Ref<Player::HumanoidCore> core = root->get<Player::HumanoidCore>();
    const Ref<Player::HumanoidHealth> health = root->get<Player::HumanoidHealth>();
    const Ref<Player::HumanoidInventory> inventory = root->get<Player::HumanoidInventory>();
    // An incomplete character is ignored, and whoever was remembered before stays.
    if (!core || !health || !inventory) return;
    collidedObject = {true, root, core, health, inventory};
}

void ItemPickup::PickUpItem() {
    if (!collidedObject.hasCollided || !collidedObject.humanoidInventory) return;
    Player::HumanoidInventory& inventory = *collidedObject.humanoidInventory;
    switch (type) {
    case Type::InventoryItem:
        // A full inventory returns before anything is hidden, so the item remains and can be taken
        // once there is room.
        if (inventory.ItemCount() >= inventory.itemLimit) return;
        inventory.AddItem(inventoryItem);
        break;
    case Type::WeaponItem:
        if (inventory.WeaponCount() >= inventory.weaponLimit) return;
        inventory.AddWeapon(weaponBase);
        break;
    case Type::InstantUseItem:
        if (!inventoryItem) {
            Log::warning("[Pelvra.Core.ItemPickup] No item record at {}: nothing to use", inventoryId);
            return;
        }
        if (inventoryItem->itemType == ItemType::Weapon) {
            Log::error("[Pelvra.Core.ItemPickup] A weapon record cannot be used at once: {}", inventoryItem->name);
            return;
        }
        if (inventoryItem->itemType == ItemType::Health && collidedObject.humanoidHealth)
            collidedObject.humanoidHealth->Heal(inventoryItem->healthBoost);
        break;
    }
    if (pickupSound && audioSource) audioSource->playOnce(pickupSound);
    // The mesh is hidden rather than the object destroyed, since the pickup sound plays from this
    // object's own source.
    if (meshRenderer) meshRenderer->setEnabled(false);
    if (boxCollider) boxCollider->setEnabled(false);
    stopEffect(particleEffect);
    setEnabled(false);
    ResetCollision();
}

} // namespace Pelvra::Core
