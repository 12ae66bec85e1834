/*
 * Declares the list of sirens found on the car and the index of the chosen one, where -1 means
 * none.
 */
#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

/// A siren the car can carry.
class Vekt_VehicleUpgrade_Siren : public Vekt_Component {};

/// Which siren the car carries, if any.
class Vekt_VehicleUpgrade_SirenManager : public Vekt_UpgradeComponent {
public:
    std::vector<Ref<Vekt_VehicleUpgrade_Siren>> sirens;
    int sirenIndex = -1;

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void GetAllSirens();
    void DisableAll();
    void EnableAll();
    void Upgrade(int index);
    void UpgradeWithoutSave(int index);
    void Restore();

private:
    void Choose(int index);
    // The range is tested before the element is read, and an empty Ref counts as missing too.
    bool Exists(int index) const { return index >= 0 && index < int(sirens.size()) && sirens[size_t(index)]; }
};
