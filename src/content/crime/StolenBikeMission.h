#pragma once

#include "engine/Prelude.h"

namespace content {

namespace town {
struct TownPlan;
}

/// The stolen-bike mission's places "XJ6/Locais", its five sounds "XJ6/Sons/..." and its seller "XJ6/Vendedor".
void installStolenBikeMission();

/// The mission's object in the city, with its panel, sounds, mechanic pose, seller, black-market screen, walk target
/// and its five chase cars, switched off until a theft calls them.
Ref<SceneObject> addStolenBikeMission(SceneObject& systems);
/// The templates that it builds, whose worker's parts may be run well before.
std::vector<std::string> stolenBikeMissionTemplates();

} // namespace content
