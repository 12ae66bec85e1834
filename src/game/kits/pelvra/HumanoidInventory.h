#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"
#include "game/kits/pelvra/InventoryDatabase.h"

namespace Pelvra::Weapon {
class WeaponBase;
}

namespace Pelvra::Player {

class HumanoidCore;

/// The weapons and items a kit character carries.
class HumanoidInventory : public Behaviour {
public:
    static constexpr const char* kVersion = "0.1.0";

    Ref<HumanoidCore> humanoidCore;
    /// The most the pickups allow.
    int weaponLimit = 4;
    int itemLimit = 20;
    /// In pickup order; the core's `currentWeaponID` indexes it.
    std::vector<Ref<Weapon::WeaponBase>> weapons;
    /// The database's own records, not copies.
    std::vector<Core::Scriptables::InventoryDatabase::Item*> items;

    void AddItem(Core::Scriptables::InventoryDatabase::Item* item);
    void AddWeapon(Ref<Weapon::WeaponBase> weapon);
    /// The first carried weapon of the same name, or -1.
    int HasWeapon(const Ref<Weapon::WeaponBase>& weapon) const;
    int WeaponCount() const { return static_cast<int>(weapons.size()); }
    int ItemCount() const { return static_cast<int>(items.size()); }

    void onCreate();
};

} // namespace Pelvra::Player
