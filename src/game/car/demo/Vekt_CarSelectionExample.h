#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class UiGroup;
}

class Vekt_Camera;
class Vekt_CarController;

/// The car-selection demo's chooser: every demo car stands on one spot, one shown at a time, warmed up first so
/// that its soft body is built before it is shown; the chosen one becomes the player's car.
class Vekt_CarSelectionExample : public Vekt_GenericComponent {
public:
    static constexpr const char* kSelectedKey = "SelectedVektVehicle";

    std::vector<Ref<Vekt_CarController>> spawnedVehicles;
    Ref<Transform> spawnPosition;
    int selectedIndex = 0;
    Ref<Vekt_Camera> VktCamera;
    bool isNight = false;
    std::string nextScene;
    bool warmUpAllVehicles = true;
    float warmUpTimeoutPerVehicle = 10; ///< s, at least 1
    Ref<UiGroup> menuCanvasGroup;
    Event<> onWarmUpCompleted;
    bool warmingUp = false;
    int warmUpDone = 0;
    int warmUpTotal = 0;

    bool IsWarmingUp() const { return warmingUp; }
    float WarmUpProgress() const;
    void NextVehicle();
    void PreviousVehicle();
    void SelectVehicle();
    void DeSelectVehicle();
    void OpenScene();

    void onStart();
    void onDisable();

private:
    void CreateVehicles();
    void SpawnVehicle();
    Routine WarmUpRoutine();
    void SetMenuInteractable(bool interactable);
    void SetShowroomCamera(bool enabled);
};
