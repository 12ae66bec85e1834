/*
 * Keeps the scene's traffic lists current. They are filled by a search at creation, unless the
 * lanes and waypoints came with the scene, and from then on static events from spawners, cars and
 * zones add and remove entries while the manager is enabled.
 */
#include "game/vehicles/traffic/Qzt_SceneManager.h"

#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_Lane.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

#include <algorithm>

void Qzt_SceneManager::onCreate() {
    // Even with ready lists the zones are searched for, since only lanes and waypoints come with
    // the scene.
    if (listasDaCena && !allLanes.empty() && !allWaypoints.empty())
        Find::all(dontSpawnArounds);
    else
        UpdateEverything();
}

void Qzt_SceneManager::onEnable() {
    Qzt_TrafficSpawner::OnSpawnerSpawned.add(this, &Qzt_SceneManager::SpawnerStarted);
    Qzt_CarController::OnTrafficSpawned.add(this, &Qzt_SceneManager::VehicleWoke);
    Qzt_CarController::OnTrafficDeSpawned.add(this, &Qzt_SceneManager::VehicleSlept);
    Qzt_DontSpawnAround::OnDontSpawnAroundSpawned.add(this, &Qzt_SceneManager::ZoneOpened);
    Qzt_DontSpawnAround::OnDontSpawnAroundDisabled.add(this, &Qzt_SceneManager::ZoneClosed);
}

// Mirrors `onEnable` line for line; a subscription added there needs its removal here, as the
// static events do not belong to this object.
void Qzt_SceneManager::onDisable() {
    Qzt_TrafficSpawner::OnSpawnerSpawned.remove(this, &Qzt_SceneManager::SpawnerStarted);
    Qzt_CarController::OnTrafficSpawned.remove(this, &Qzt_SceneManager::VehicleWoke);
    Qzt_CarController::OnTrafficDeSpawned.remove(this, &Qzt_SceneManager::VehicleSlept);
    Qzt_DontSpawnAround::OnDontSpawnAroundSpawned.remove(this, &Qzt_SceneManager::ZoneOpened);
    Qzt_DontSpawnAround::OnDontSpawnAroundDisabled.remove(this, &Qzt_SceneManager::ZoneClosed);
}

void Qzt_SceneManager::UpdateEverything() {
    Find::all(allLanes);
    Find::all(allWaypoints);
    Find::all(dontSpawnArounds);
}

void Qzt_SceneManager::TirarDasListas(const std::unordered_set<Ref<Qzt_Waypoint>>& waypoints) {
    if (waypoints.empty()) return;
    std::erase_if(allWaypoints, [&](const auto& waypoint) { return !waypoint || waypoints.contains(waypoint); });
    // A lane is judged by its first waypoint alone, so one that merely passes through the set
    // stays, as does a lane with no waypoints. Null entries go too.
    std::erase_if(allLanes, [&](const auto& lane) {
        return !lane || (!lane->waypoints.empty() && waypoints.contains(lane->waypoints.front()));
    });
}

void Qzt_SceneManager::SpawnerStarted(Ref<Qzt_TrafficSpawner> started) {
    // The newest spawner wins and the older one's object is destroyed; the same spawner starting
    // again is kept.
    if (spawner && spawner != started) destroy(spawner->object());
    spawner = started;
}

void Qzt_SceneManager::VehicleWoke(Ref<Qzt_CarController> car) {
    if (std::ranges::find(allVehicles, car) == allVehicles.end()) allVehicles.push_back(car);
}

void Qzt_SceneManager::VehicleSlept(Ref<Qzt_CarController> car) {
    std::erase(allVehicles, car);
}

void Qzt_SceneManager::ZoneOpened(Ref<Qzt_DontSpawnAround> zone) {
    // Removed first so that a zone already found by the search is not listed twice.
    ZoneClosed(zone);
    dontSpawnArounds.push_back(zone);
}

void Qzt_SceneManager::ZoneClosed(Ref<Qzt_DontSpawnAround> zone) {
    std::erase_if(dontSpawnArounds, [&](const auto& listed) { return !listed || listed == zone; });
}
