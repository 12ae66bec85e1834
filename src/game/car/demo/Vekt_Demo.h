#pragma once
// Nothing in this file is translated: the demo scenes are the car package's own, in its own words.

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"
#include "game/car/Vekt_GenericComponent.h"
#include "game/car/camera/Vekt_Camera.h"

namespace engine {
class Label;
class Picture;
class Texture;
class UiRect;
} // namespace engine

class Vekt_CarController;
class Vekt_DeformationSolver;

/// Puts the chosen demo car where the player's car (or camera) is. One copy of each demo car is kept, warmed up
/// before the first frame so that its soft body is built before anyone drives it; a spawn that would wait for that
/// build shows a loading overlay.
class Vekt_Demo : public Vekt_GenericComponent {
public:
    int selectedVehicleIndex = 0;
    Vekt_Camera::CameraMode cameraMode = Vekt_Camera::CameraMode::TPS;
    bool isNight = false;
    bool showLoadingIndicator = true;
    std::string loadingIndicatorTextString = "Loading vehicles...";
    std::string loadingIndicatorSubText = "This may take a moment";
    float loadingIndicatorMinDuration = 0.2f; ///< s
    float loadingIndicatorTimeout = 30;       ///< s, at least 1
    bool useVehiclePool = true;
    bool preWarmVehiclesOnStart = true;
    float warmUpTimeoutPerVehicle = 10; ///< s, at least 1
    bool repairOnReuse = true;
    /// Indexed like the registry.
    std::vector<Ref<Vekt_CarController>> pooledVehicles;
    bool warmingUp = false;
    bool spawnInProgress = false;
    int warmUpDone = 0;
    int warmUpTotal = 0;
    Ref<SceneObject> loadingOverlay;
    Ref<UiRect> loadingSpinner;
    Ref<Label> loadingSubLabel;
    Transient<Asset<Sprite>> spinnerSprite;

    bool IsWarmingUp() const { return warmingUp; }
    float WarmUpProgress() const;
    /// Only stores it; the next spawn uses it.
    void SelectVehicle(int index) { selectedVehicleIndex = index; }
    void Spawn();
    /// The new player car, or none.
    Ref<Vekt_CarController> SpawnNow();
    void RestartScene();
    void Quit();

    void onStart();
    void onUpdate();
    void onDisable();
    void onDestroy();

    /// The spinner's picture: a ring whose opacity grows once round it.
    static Image SpinnerImage();

private:
    bool PooledVehicleReady(int index) const;
    bool IsPooledVehicle(const Ref<Vekt_CarController>& vehicle) const;
    void EnsurePoolSize(int size);
    Routine PreWarmRoutine();
    Routine SpawnWithIndicator();
    Routine WaitForDeformationInitialization(Ref<Vekt_CarController> spawnedVehicle);
    Routine FinishIndicatorSpawn(Ref<Vekt_CarController> spawnedVehicle);
    void ShowLoadingIndicator();
    void HideLoadingIndicator();
    void CreateLoadingIndicator();
    static Ref<UiRect> CreateUIElement(std::string elementName, const SceneEntity* parent);
    static void FillParent(UiRect& rt);
    Asset<Sprite> GetSpinnerSprite();

    Transient<Asset<Texture>> spinnerTexture;
};
