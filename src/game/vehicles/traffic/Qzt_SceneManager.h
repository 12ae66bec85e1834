#pragma once

#include "game/vehicles/traffic/Qzt_Singleton.h"

#include <unordered_set>

class Qzt_CarController;
class Qzt_DontSpawnAround;
class Qzt_Lane;
class Qzt_TrafficSpawner;
class Qzt_Waypoint;

/// Lists the scene's lanes, waypoints, waking cars and no-spawn zones for the traffic.
class Qzt_SceneManager : public Qzt_Singleton<Qzt_SceneManager> {
public:
    std::vector<Ref<Qzt_Lane>> allLanes;
    std::vector<Ref<Qzt_Waypoint>> allWaypoints;
    std::vector<Ref<Qzt_CarController>> allVehicles; ///< In the order they woke.
    Ref<Qzt_TrafficSpawner> spawner;
    std::vector<Ref<Qzt_DontSpawnAround>> dontSpawnArounds;
    bool listasDaCena = false; ///< The lanes and waypoints came with the scene.

    /// Forgets the waypoints, and the lanes that begin with one of them.
    void TirarDasListas(const std::unordered_set<Ref<Qzt_Waypoint>>& waypoints);
    /// Lists the active lanes, waypoints and zones again.
    void UpdateEverything();

    void onCreate();
    void onEnable();
    void onDisable();

private:
    void SpawnerStarted(Ref<Qzt_TrafficSpawner> started);
    void VehicleWoke(Ref<Qzt_CarController> car);
    void VehicleSlept(Ref<Qzt_CarController> car);
    void ZoneOpened(Ref<Qzt_DontSpawnAround> zone);
    void ZoneClosed(Ref<Qzt_DontSpawnAround> zone);
};
