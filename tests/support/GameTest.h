#pragma once

#include "support/EngineTest.h"

/// Starts each test with the game assembled: modules and resources are there, but no start-up hook has run and no
/// scene is loaded.
class GameTest : public EngineTest {
protected:
    GameTest();

    /// Runs the start-up hooks in a scene with only what build puts in it. The game takes it for the city, with no
    /// police navigation mesh.
    static void startInEmptyCity(SceneRecipe::Build build = [] {});
    /// Runs the start-up hooks and loads the real city, without the menu. Takes seconds: use it sparingly.
    static void startInCity();
    /// Quits and assembles the game again, on the same profile.
    static void restartGame();
    /// Ends the game as a kill would, with only what last reached the disk kept, and assembles it again.
    static void killGame();
};
