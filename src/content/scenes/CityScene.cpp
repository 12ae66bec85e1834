#include "content/scenes/CityScene.h"

namespace content {
namespace {

void buildCity() {
    [[maybe_unused]] const CityRoots roots{SceneObject::create("--- SISTEMAS ---"),
                                           SceneObject::create("--- MUNDO ---"),
                                           SceneObject::create("--- PERSONAGEM ---")};
    // The town and what lives in it.

    // The player.

    // Screens.
}

/// On a worker thread.
SceneRecipe::Build prepareCity() {
    return [] { buildCity(); };
}

} // namespace

void installCityScene() {
    Scenes::define(kCitySceneName, SceneRecipe{prepareCity});
}

} // namespace content
