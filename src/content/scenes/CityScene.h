#pragma once

#include "engine/Prelude.h"

namespace content {

inline constexpr const char* kCitySceneName = "Cidade";

/// The three roots of the city scene, handed to each recipe that adds something to it.
struct CityRoots {
    Ref<SceneObject> systems;
    Ref<SceneObject> world;
    Ref<SceneObject> character;
};

void installCityScene();

} // namespace content
