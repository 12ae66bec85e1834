#pragma once

#include "engine/Prelude.h"

#include "game/boot/Cenas.h"

namespace content {

inline constexpr const char* kCitySceneName = KelsaBoot::k_CenaDaCidade;

/// The three roots of the city scene, handed to each recipe that adds something to it.
struct CityRoots {
    Ref<SceneObject> systems;
    Ref<SceneObject> world;
    Ref<SceneObject> character;
};

/// Starts modelling the town on a worker, for the city's first load to take: from the start screen, so that pressing
/// JOGAR finds it ready.
void prepareCityAhead();
void installCityScene();

} // namespace content
