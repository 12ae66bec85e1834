#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/kits/pelvra/InventoryDatabase.h"

namespace engine {
class Renderer;
}

namespace Pelvra::Player {
class HumanoidCore;
class HumanoidHealth;
class HumanoidInventory;
} // namespace Pelvra::Player

namespace Pelvra::Weapon {
class WeaponBase;
}

namespace Pelvra::Core {

/// A collectable of the humanoid kit: it bobs and spins, notices a character walking into its trigger and hands
/// itself over, by itself or when asked.
class ItemPickup : public Behaviour {
public:
    enum class Type { InstantUseItem = 0, WeaponItem = 1, InventoryItem = 2 };
    /// `Up` sweeps from the top down, `Down` from the bottom up.
    enum class Direction { Up = 0, Down = 1 };

    struct CollidedObject {
        bool hasCollided = false;
        Ref<SceneObject> root;
        Ref<Player::HumanoidCore> humanoidCore;
        Ref<Player::HumanoidHealth> humanoidHealth;
        Ref<Player::HumanoidInventory> humanoidInventory;
    };

    Type type = Type::InstantUseItem;
    /// Its record in the kit manager's item database.
    int inventoryId = 0;
    /// The bob's height either side of where it was put.
    float distance = 0;
    bool automaticPickup = false;
    Ref<Renderer> meshRenderer;
    Scriptables::InventoryDatabase::Item* inventoryItem = nullptr;
    // Kept for scenes; the kit never shows it.
    std::string pickupMessage = "You picked up an item."; // not translated
    float pickupMessageCooldown = 10;
    Asset<SoundClip> pickupSound;
    Ref<BoxCollider> boxCollider;
    Ref<ParticleSystem> particleEffect;
    Ref<SoundSource> audioSource;
    Ref<Weapon::WeaponBase> weaponBase;
    CollidedObject collidedObject;
    bool itemFloat = true;
    /// Of a sweep a second: one takes 2 s.
    float floatLerpSpeed = 0.5f;
    Vec3 top;
    Vec3 bottom;
    float floatPercent = 0;
    Direction direction = Direction::Up;
    bool itemRotate = true;
    /// Degrees a second.
    float rotationSpeed = 25;
    /// In its own axes.
    Vec3 rotationAxis{0, -1, 0};

    void ProcessCollision(const Ref<Collider>& other);
    void PickUpItem();
    void ResetCollision() { collidedObject = {}; }

    void onCreate();
    void onUpdate();
    void onTriggerEnter(Ref<Collider> other) { ProcessCollision(other); }
};

/// Stops a collectable's effect and its children's, clearing what they had shown.
void stopEffect(const Ref<ParticleSystem>& effect);

} // namespace Pelvra::Core
