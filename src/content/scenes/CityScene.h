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

void installCityScene();

} // namespace content
