/*
 * Links a manager to the customiser of its car. Every call looks the customiser up through the car
 * controller, and a missing one is logged and ends the call without effect.
 */
#include "game/car/customization/Vekt_UpgradeComponent.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/customization/Vekt_Customizer.h"

Ref<Vekt_Customizer> Vekt_UpgradeComponent::OwnCustomizer() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Customizer> customizer = car ? car->Customizer() : nullptr;
    if (!customizer) Log::error("Customizer component couldn't found on the {}!", car ? car->name() : object()->name());
    return customizer;
}

// The pointer leads into the customiser's own loadout, so writing through it changes what the next
// Save stores.
Vekt_CustomizationLoadout* Vekt_UpgradeComponent::Loadout() {
    const Ref<Vekt_Customizer> customizer = OwnCustomizer();
    return customizer ? &customizer->GetLoadout() : nullptr;
}

void Vekt_UpgradeComponent::Save() {
    if (const Ref<Vekt_Customizer> customizer = OwnCustomizer()) customizer->Save();
}

void Vekt_UpgradeComponent::Load() {
    if (const Ref<Vekt_Customizer> customizer = OwnCustomizer()) customizer->Load();
}

// Changes the loadout in memory only; storing it is left to Save or RefreshAndSave.
void Vekt_UpgradeComponent::Refresh(const Vekt_UpgradeComponent& component) {
    if (const Ref<Vekt_Customizer> customizer = OwnCustomizer()) customizer->GetLoadout().UpdateLoadout(component);
}

void Vekt_UpgradeComponent::RefreshAndSave() {
    // Looked up once for both steps, so a missing customiser is logged once.
    const Ref<Vekt_Customizer> customizer = OwnCustomizer();
    if (!customizer) return;
    customizer->GetLoadout().UpdateLoadout(*this);
    if (customizer->autoSave) customizer->Save();
}
