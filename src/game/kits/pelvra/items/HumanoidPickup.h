#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/kits/pelvra/InventoryDatabase.h"

namespace Pelvra::Core {
class ItemPickup;
}

namespace Pelvra::Weapon {
class WeaponBase;
}

namespace Pelvra::Player {

class HumanoidCore;
class HumanoidHealth;
class HumanoidInventory;

/// A character's side of collecting: it notices collectables tagged "Item" that it touches and takes them, at once
/// or when the controls' pick-up key asks. It goes on the object whose body touches, and finds the character's
/// parts there or on the root.
class HumanoidPickup : public Behaviour {
public:
    struct CollidedWith {
        Ref<SceneObject> object;
        bool isItem = false;
        Ref<Core::ItemPickup> itemPickup;
        Ref<Weapon::WeaponBase> weaponBase;
        Ref<ParticleSystem> particle;
    };

    Ref<HumanoidCore> humanoidCore;
    Ref<HumanoidHealth> humanoidHealth;
    Ref<HumanoidInventory> humanoidInventory;
    bool automaticPickup = true;
    bool hasCollidedWith = false;
    CollidedWith collidedWith;

    void ProcessCollision(const Ref<Collider>& other);
    void PickUpItem();
    void UseInstantItem(Core::Scriptables::InventoryDatabase::Item* item);
    void ResetCollision();

    void onCreate();
    void onUpdate();
    void onContactStay(const Contact& contact) { ProcessCollision(contact.otherCollider); }
    void onContactEnd(const Contact& contact) { Forget(contact.otherCollider); }
    // Collectables are usually triggers, which a walker passes through.
    void onTriggerStay(Ref<Collider> other) { ProcessCollision(other); }
    void onTriggerExit(Ref<Collider> other) { Forget(other); }

private:
    void Forget(const Ref<Collider>& other);
};

} // namespace Pelvra::Player
