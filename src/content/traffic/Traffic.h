#pragma once

#include "engine/Prelude.h"

namespace content {

namespace town {
struct TownObjects;
struct TownPlan;
} // namespace town

/// Defines the "Trafego/" templates and the traffic's settings.
void installTraffic();
/// The junctions' lights, the registry and the spawner. The lanes must be there already.
void addTraffic(const town::TownObjects& town, const town::TownPlan& plan, SceneObject& systems);

} // namespace content
