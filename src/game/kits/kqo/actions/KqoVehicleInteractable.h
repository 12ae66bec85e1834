#pragma once

#include "game/kits/kqo/actions/KqoInteractable.h"

namespace KqoTPS::VehicleSystem {
class KqoVehicle;
}

namespace KqoTPS::InteractionSystem::Interactables {

/// The speeds under which a vehicle may be got into.
struct EnterVehicleSettings {
    float MaxVehicleSpeedToEnter = 5;
    float MaxCharacterSpeedToEnter = 5;
};

/// Marks a vehicle as one that a character with the drive action can get into.
class KqoVehicleInteractable : public KqoInteractable {
public:
    EnterVehicleSettings EnterExitVehicle;
    Ref<VehicleSystem::KqoVehicle> Vehicle;

    KqoVehicleInteractable() { InteractionEnabled = true; }

    bool CanInteract(const KqoInteractionSystem& system) const override;

    void onStart();
};

} // namespace KqoTPS::InteractionSystem::Interactables
