#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/customization/IVekt_UpgradeComponent.h"

struct Vekt_CustomizationLoadout;

/// The base of the managers that carry out a car's customisation. Without a customiser on the car each of these logs
/// and does nothing.
class Vekt_UpgradeComponent : public Vekt_Component, public IVekt_UpgradeComponent {
public:
    void Initialize(Ref<Vekt_CarController> car) override { Vekt_Component::Initialize(car); }

    /// The car's customiser's; null without one.
    Vekt_CustomizationLoadout* Loadout();
    void Save();
    void Load();
    /// The loadout takes the component's state.
    void Refresh(const Vekt_UpgradeComponent& component);
    /// Refreshes with this manager, then stores when the customiser saves by itself.
    void RefreshAndSave();

protected:
    Ref<class Vekt_Customizer> OwnCustomizer();
};
