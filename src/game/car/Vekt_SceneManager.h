#pragma once

#include "game/car/Vekt_Singleton.h"
#include "game/car/settings/Vekt_Settings.h"

namespace engine {
class Camera;
class PhysicsMaterial;
class Terrain;
class TerrainData;
} // namespace engine

class Vekt_Camera;
class Vekt_CarController;
class Vekt_UIManager;

/// Knows every live car and which one the player drives, with that car's camera and interface.
class Vekt_SceneManager : public Vekt_Singleton<Vekt_SceneManager> {
public:
    static constexpr int kOrder = -50;

    /// What a wheel needs to tell which layer of a terrain it stands on.
    struct Terrains {
        Ref<Terrain> terrain;
        Asset<TerrainData> mTerrainData;
        Asset<PhysicsMaterial> terrainCollider;
        int alphamapWidth = 0;
        int alphamapHeight = 0;
        std::vector<float> mSplatmapData; ///< By row, then column, then layer.
        int mNumTextures = 0;
    };

    /// Known a second after the scene starts.
    static Static<bool> multithreadingSupported;

    Ref<Vekt_CarController> activePlayerVehicle;
    Ref<Vekt_Camera> activePlayerCamera;
    Ref<Vekt_UIManager> activePlayerCanvas;
    Ref<Camera> activeMainCamera;
    bool registerLastVehicleAsPlayer = true;
    bool disableUIWhenNoPlayerVehicle = false;
    std::vector<Ref<Vekt_CarController>> allVehicles;
    std::vector<Ref<Terrain>> allTerrains;
    std::vector<Terrains> terrains;
    bool terrainsInitialized = false;

    /// The change is announced in the manager's next update.
    void RegisterPlayer(Ref<Vekt_CarController> playerVehicle);
    void RegisterPlayer(Ref<Vekt_CarController> playerVehicle, bool isControllable);
    void RegisterPlayer(Ref<Vekt_CarController> playerVehicle, bool isControllable, bool engineState);
    void DeRegisterPlayer();

    void SetBehavior(int index);
    void ClearBehavior();
    void SetMobileController(Vekt_Settings::MobileController type);
    void ChangeCamera();

    /// These two stop the car, and take its trailer along.
    void Transport(Vec3 position, Quat rotation);
    void Transport(Ref<Vekt_CarController> car, Vec3 position, Quat rotation);
    /// Leaves a trailer behind.
    void Transport(Ref<Vekt_CarController> car, Vec3 position, Quat rotation, bool resetVelocity);

    void onCreate();
    void onStart();
    void onUpdate();
    void onDisable();

private:
    void AddPlayerCar(Ref<Vekt_CarController> car);
    void AddCar(Ref<Vekt_CarController> car);
    void RemoveCar(Ref<Vekt_CarController> car);
    void TakeCamera(Ref<Vekt_Camera> camera);
    void TakeCanvas(Ref<Vekt_UIManager> canvas);
    void DropCanvas(Ref<Vekt_UIManager> canvas);
    void ApplySettings(const Vekt_Settings& settings);
    Routine CheckMT();
    Routine CheckingMT();
    Routine GetAllTerrains();

    Ref<Vekt_CarController> lastActivePlayerVehicle;
    bool asyncAttempted = false;
    bool asyncReceived = false;
};
