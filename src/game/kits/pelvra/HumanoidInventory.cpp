/*
 * Holds the weapons and items a character carries. AddWeapon folds a second weapon of a kind
 * already held into the first one's reserve, and otherwise attaches the newcomer to the core's aim
 * helper, hides it and appends it. Neither add method checks the limits, so callers must.
 */
#include "game/kits/pelvra/HumanoidInventory.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

void HumanoidInventory::onCreate() {
    humanoidCore = get<HumanoidCore>();
    if (!humanoidCore)
        Log::warning("[Pelvra.Player.HumanoidInventory] {} has no HumanoidCore beside it: weapons taken stay where "
                     "they lie",
                     object()->name());
}

void HumanoidInventory::AddItem(Core::Scriptables::InventoryDatabase::Item* item) {
    if (item) items.push_back(item);
}

int HumanoidInventory::HasWeapon(const Ref<Weapon::WeaponBase>& weapon) const {
    if (!weapon) return -1;
    // Empty entries are skipped but keep their place, so the result stays a valid index into
    // weapons.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && weapons[i]->weaponSettings.weapon == weapon->weaponSettings.weapon)
            return static_cast<int>(i);
    return -1;
}

void HumanoidInventory::AddWeapon(Ref<Weapon::WeaponBase> weapon) {
    if (!weapon) return;
    if (const int carried = HasWeapon(weapon); carried >= 0) {
        // The same weapon again: its rounds join the reserve and the second copy goes.
        if (weapons[carried] == weapon) return;
        Weapon::WeaponBase::WeaponSettings& own = weapons[carried]->weaponSettings;
        // Loaded rounds count too: a reserve of 30 taking in a copy with 24 spare and 12 loaded
        // becomes 66.
        own.reloadBullets += weapon->weaponSettings.reloadBullets + weapon->weaponSettings.currentAmmo;
        destroy(weapon->object().get());
        return;
    }
    if (humanoidCore && humanoidCore->aimHelper) weapon->transform()->setParent(humanoidCore->aimHelper);
    weapon->humanoidCore = humanoidCore;
    weapon->PutInPhysicalInventory();
    weapon->ToggleRenderer(false);
    weapons.push_back(weapon);
}

} // namespace Pelvra::Player
