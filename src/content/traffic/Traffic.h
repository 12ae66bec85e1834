#pragma once

#include "engine/Prelude.h"
#include "game/boot/Cenas.h"

class Qzt_TrafficSpawner;

namespace content {

/// A ring road where the traffic can be watched and tuned on its own.
inline constexpr const char* kTrafficDemoSceneName = KelsaBoot::k_CenaDemoDoTrafego;

namespace town {
struct TownObjects;
struct TownPlan;
} // namespace town

/// Defines the "Trafego/" templates and the traffic's settings.
void installTraffic();
/// The junctions' lights, the registry and the spawner. The lanes must be there already.
void addTraffic(const town::TownObjects& town, const town::TownPlan& plan, SceneObject& systems);
/// The traffic's registry, and a spawner stocked with every traffic car.
void addRegistry(SceneObject& systems);
Ref<Qzt_TrafficSpawner> addSpawner(SceneObject& systems);
/// Defines the demo scene.
void installTrafficDemo();
/// The templates of the traffic's cars.
std::vector<std::string> trafficTemplates();

} // namespace content
