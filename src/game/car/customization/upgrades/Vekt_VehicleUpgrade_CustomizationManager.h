#pragma once

#include "game/car/customization/Vekt_CustomizationData.h"
#include "game/car/customization/Vekt_UpgradeComponent.h"

class Vekt_Axle;

/// Suspension, camber, headlight and tyre-smoke settings of a car.
class Vekt_VehicleUpgrade_CustomizationManager : public Vekt_UpgradeComponent {
public:
    Vekt_CustomizationData customizationData;
    Vekt_CustomizationData customizationDataDefault; ///< The car as it was built.

    using Vekt_UpgradeComponent::Initialize;
    /// At the end of the frame, once every part has taken its place.
    void Initialize();
    // Each also stores its value in the record, then refreshes and saves.
    void SetSmokeColor(Color color);
    void SetHeadlightsColor(Color color);
    void SetFrontCambers(float degrees);
    void SetRearCambers(float degrees);
    void SetFrontSuspensionsTargetPos(float target);
    void SetRearSuspensionsTargetPos(float target);
    void SetAllSuspensionsTargetPos(float target);
    void SetFrontSuspensionsDistances(float metres);
    void SetRearSuspensionsDistances(float metres);
    void SetFrontSuspensionsSpringForce(float force);
    void SetRearSuspensionsSpringForce(float force);
    void SetFrontSuspensionsSpringDamper(float force);
    void SetRearSuspensionsSpringDamper(float force);
    void Repair();
    void Restore();

private:
    Routine InitializeAtEndOfFrame();
    void ReadCar(Vekt_CustomizationData& data);
    void Apply(const Vekt_CustomizationData& data);
    /// Runs on both wheels' colliders of the axle, when it has them.
    template <class Change> void OnWheels(Ref<Vekt_Axle> axle, Change change);
};
