#include "content/scenes/CityScene.h"

#include "content/player/Player.h"

namespace content {
namespace {

void buildCity() {
    [[maybe_unused]] const CityRoots roots{SceneObject::create("--- SISTEMAS ---"),
                                           SceneObject::create("--- MUNDO ---"),
                                           SceneObject::create("--- PERSONAGEM ---")};
    // The town and what lives in it.

    // The player.
    addPlayer(roots.character, {{354.9f, 3.37f, 482.64f}, Quat::euler(0, 100, 0)});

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
