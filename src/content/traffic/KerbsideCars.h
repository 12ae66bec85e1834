#pragma once

#include "engine/Prelude.h"

namespace content {

namespace town {
struct TownPlan;
}

/// Parks the plan's kerbside cars under `world`: static copies of the traffic's models, with no body, engine,
/// lamps or people, drawing the traffic's own meshes in the paints of the traffic. The town holds their colliders.
void addKerbsideCars(const town::TownPlan& plan, SceneObject& world);

} // namespace content
