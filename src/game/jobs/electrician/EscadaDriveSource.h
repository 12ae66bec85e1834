#pragma once

#include "engine/Prelude.h"

#include "framework/onfoot/DriveSource.h"

namespace onfoot {
class ApproachPoint;
}

namespace KelsaEletricista {

/// Lets the player climb the electrician's ladder.
class EscadaDriveSource : public Behaviour, public onfoot::DriveSource {
public:
    /// The ladder in use, if any.
    static Ref<EscadaDriveSource> Ativa();
    Ref<onfoot::ApproachPoint> m_Pe;
    Ref<Transform> vehicle() override;
    Ref<Transform> DriverLocation() override;
    std::vector<Ref<Collider>> Colliders() override;
    int AnimatorID() override;
    void EnterVehicle(Ref<onfoot::DriveAbility> ability) override;
    void EnteredVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitedVehicle(Ref<onfoot::DriveAbility> ability) override;
    /// The foot of the ladder, when he may start, or while climbing stop, there.
    Ref<onfoot::ApproachPoint> LocalDeArranque(bool abilityAtiva);

    /// The one in use.
    static inline Static<Ref<EscadaDriveSource>> s_Ativa;
};

} // namespace KelsaEletricista
