#pragma once

#include "engine/physics/Queries.h"
#include "game/vehicles/traffic/Qzt_Core.h"

#include <array>
#include <unordered_map>

namespace engine {
class Camera;
}

class Qzt_Waypoint;

/// Keeps a fixed pool of traffic cars. It follows the camera, wakes cars out of sight in a ring around itself, and puts
/// them back to sleep when they fall outside it. Distances are in metres.
class Qzt_TrafficSpawner : public Qzt_Core {
public:
    struct TrafficVehicle {
        Ref<Qzt_CarController> trafficVehicle; ///< A template.
        int amount = 100;
    };

    enum class FollowType { FollowCamera, ParentCamera, Off };

    struct Spawn {
        Ref<Qzt_Waypoint> waypoint;
        Pose pose;
    };

    static constexpr float k_AtrasPorSegundos = 4;
    static constexpr int k_BuscasPorCheck = 3;

    static inline Static<Event<Ref<Qzt_TrafficSpawner>>> OnSpawnerSpawned;

    std::vector<TrafficVehicle> trafficVehicles;
    int maximumActiveVehicles = 6;
    int maximumPooledVehicles = 32;
    int checkTrafficPerSecond = 1; ///< Seconds between checks, despite its name.
    bool isNight = false;

    // The ring.
    float radius = 300;
    float closeRadius = 150;
    bool autoCalculateCloseRadius = true; ///< As half of `radius`.
    bool ignoreCloseRadiusOnEnable = true;
    float minimumSpawnDistance = 90;

    // The camera.
    Ref<Camera> mainCamera;
    bool checkMainCameraRuntime = false; ///< With none, it takes the scene's.
    FollowType followType = FollowType::FollowCamera;
    bool dontSpawnBehindCamera = false;
    bool disableVehiclesBehindCamera = false;
    float distanceToDisable = 50;

    // A safe place.
    int spawnSearchAttempts = 24;
    float maximumSpawnSlope = 32; ///< Degrees.
    float maximumGroundHeightDifference = 2;
    float spawnViewportPadding = 0.12f;
    float spawnGroundClearance = 0.08f;
    LayerMask spawnGroundMask = Layers::kAll;
    LayerMask spawnObstacleMask = Layers::kAll;

    /// The pool, awake and asleep. Others may destroy a sleeping car.
    std::vector<Ref<Qzt_CarController>> spawnedTrafficVehicles;
    Ref<Transform> container;
    std::vector<Ref<Qzt_Waypoint>> waypointsInRadius;

    static void ResetStatics() { OnSpawnerSpawned.clear(); }

    /// A woken car is given a push, so that it starts out rolling.
    void ActivateVehicle(Ref<Qzt_CarController> car, bool on);
    void DeactivateVehicle(Ref<Qzt_CarController> car);
    int ContarAtivos() const;
    void CheckIsNight();

    void GetClosestWaypoints();
    /// Leaves the car posed at the place.
    std::optional<Spawn> TryFindSafeSpawn(Qzt_CarController& car);
    bool IsVisibleFromMainCamera(Vec3 point) const;
    std::optional<RayHit> TryFindRoadSurface(const Qzt_Waypoint& waypoint) const;
    bool SpawnVolumeIsBlocked(const Qzt_CarController& car, const RayHit& ground);
    /// Whether a car that has been placed may wake there.
    bool CheckTraffic(const Qzt_CarController& car);

    void onCreate();
    Routine onStart();
    void onUpdate();
    void onLateUpdate();

private:
    void FillPool();
    void RunCheck();
    void TryToWake(Ref<Qzt_CarController> car);
    void WatchBehindCamera(Ref<Qzt_CarController> car);
    bool IsInNoSpawnZone(const SceneEntity& thing);
    bool IsBehindCamera(const Qzt_CarController& car) const;
    Pose StandOnRoad(Qzt_CarController& car, const Qzt_Waypoint& waypoint, const RayHit& ground) const;

    std::array<Ref<Collider>, 32> spawnOverlapResults;
    Transient<std::unordered_map<Ref<Qzt_CarController>, float>> m_AtrasDesde;
    size_t m_Rodizio = 0; ///< Where in the pool the next check begins.
};
