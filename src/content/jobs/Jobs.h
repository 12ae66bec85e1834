#pragma once

#include "engine/Prelude.h"

namespace content {

namespace town {
struct TownPlan;
}

/// Defines the jobs' and the map's resources.
void installJobs();

/// The food-delivery job, the minimap and the action banner.
void addJobs(SceneObject& systems);

/// The banner that offers an action or says why one cannot be taken.
void addActionBanner();

/// The plan's lanes as waypoints: the traffic's under "Qzt_Lanes", and those that only routes use under "Qzt_LanesMap".
void addLanes(const town::TownPlan& plan, SceneObject& world);

} // namespace content
