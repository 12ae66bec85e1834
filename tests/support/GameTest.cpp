#include "support/GameTest.h"

#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

GameTest::GameTest() {
    app::assembleGame();
}

void GameTest::startInEmptyCity(SceneRecipe::Build build) {
    Scenes::define(content::kCitySceneName, std::move(build));
    // The town's police mesh would lead the police through walls that are not there; a test that wants police gives
    // its own. No recipe at all, not one that makes nothing: the police are set up for a mesh that has a recipe, and
    // load it only when they first ask.
    Resources::define<NavMesh>(content::town::kNavMeshPath, nullptr);
    startInCity();
}

void GameTest::startInCity() {
    // Systems register in a scene that is not the city and come to life on entering it, as they do in the game.
    Scenes::define("Inicio", SceneRecipe::Build([] {}));
    app::startGame();
    Scenes::loadNow(content::kCitySceneName);
    frame();
}

void GameTest::restartGame() {
    restartEngine();
    app::assembleGame();
}

void GameTest::killGame() {
    // A quit destroys the objects and saves; a kill does neither, so what its writes left on the disk is put back.
    const Result<std::string> saved = Files::readText(Settings::filePath());
    restartEngine();
    if (saved)
        Files::writeText(Settings::filePath(), *saved);
    else
        Files::remove(Settings::filePath());
    app::assembleGame();
}
