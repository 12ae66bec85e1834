/*
 * Shows the chosen siren and hides the rest. Initialize, Upgrade and UpgradeWithoutSave all go
 * through Choose; they differ in where the index comes from and in whether the choice is saved.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"

#include "game/car/customization/Vekt_CustomizationLoadout.h"

void Vekt_VehicleUpgrade_SirenManager::GetAllSirens() {
    sirens = getAllInChildren<Vekt_VehicleUpgrade_Siren>(Inactive::Include);
}

void Vekt_VehicleUpgrade_SirenManager::DisableAll() {
    for (const Ref<Vekt_VehicleUpgrade_Siren>& siren : sirens)
        if (siren) siren->object()->setActive(false);
}

void Vekt_VehicleUpgrade_SirenManager::EnableAll() {
    for (const Ref<Vekt_VehicleUpgrade_Siren>& siren : sirens)
        if (siren) siren->object()->setActive(true);
}

void Vekt_VehicleUpgrade_SirenManager::Initialize() {
    if (sirens.empty()) GetAllSirens();
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    Choose(loadout->siren);
}

void Vekt_VehicleUpgrade_SirenManager::Choose(int index) {
    sirenIndex = index;
    // Hiding all of them first removes the previous choice. With three sirens, index 3 fails
    // Exists, so none shows, though sirenIndex still holds 3.
    DisableAll();
    if (Exists(index)) sirens[size_t(index)]->object()->setActive(true);
}

void Vekt_VehicleUpgrade_SirenManager::Upgrade(int index) {
    Choose(index);
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_SirenManager::UpgradeWithoutSave(int index) {
    Choose(index);
}

void Vekt_VehicleUpgrade_SirenManager::Restore() {
    sirenIndex = -1;
    DisableAll();
}
