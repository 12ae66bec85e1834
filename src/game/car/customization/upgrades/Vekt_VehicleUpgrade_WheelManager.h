#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

/// Fits the car with one of the changeable wheel sets, or gives it back its own.
class Vekt_VehicleUpgrade_WheelManager : public Vekt_UpgradeComponent {
public:
    int wheelIndex = -1;
    int defaultWheelIndex = -1;
    std::vector<Ref<SceneObject>> instantiatedWheels;
    Ref<SceneObject> defaultWheelObj;

    /// An inactive copy of the car's own wheel, made on first use.
    Ref<SceneObject> DefaultWheelObj();

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void UpdateWheel(int index);
    void UpdateWheelWithoutSave(int index);
    /// With `fitRadius`, each wheel's collider takes the size of the new wheel.
    void ChangeWheels(const Ref<SceneObject>& wheel, bool fitRadius);
    void CleanupInstantiatedWheels();
    void Restore();

    void onDestroy();

private:
    /// The set's template, or null after logging why not.
    Ref<SceneObject> WheelAt(int index);
};
