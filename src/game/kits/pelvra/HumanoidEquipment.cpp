/*
 * Remembers the requested slot and passes it unchecked to the core's SwitchWeapon; without a core
 * only the number changes.
 */
#include "game/kits/pelvra/HumanoidEquipment.h"

#include "game/kits/pelvra/HumanoidCore.h"

namespace Pelvra::Player {

void HumanoidEquipment::onCreate() {
    humanoidCore = get<HumanoidCore>();
}

void HumanoidEquipment::UseEquipment(int itemSlot) {
    weaponSlot = itemSlot;
    if (humanoidCore) humanoidCore->SwitchWeapon(itemSlot);
}

} // namespace Pelvra::Player
