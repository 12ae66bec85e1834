#include "app/Assemble.h"

#include "engine/Prelude.h"

#include "content/scenes/CityScene.h"

namespace app {
namespace {

void installEngine() {
    // Modules.

    // The framework.
}

/// Within each stage, start-up hooks run in this order.
void installGame() {
    // Boot comes first: its registry is reset before anything registers with it.

    // The player and the bike.

    // Cars, traffic and the world.

    // Money, jobs and screens.
}

void installContent() {
    // Resources.

    // Scenes.
    content::installCityScene();
}

} // namespace

void assembleGame() {
    installEngine();
    installGame();
    installContent();
}

void startGame() {
    Startup::run(Scenes::isDefined("Inicio") ? "Inicio" : content::kCitySceneName);
}

} // namespace app
