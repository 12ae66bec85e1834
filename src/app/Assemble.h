#pragma once

namespace app {

/// Installs the engine's modules, the game's areas and the content. Nothing runs yet.
void assembleGame();
/// Runs the start-up hooks and loads the first scene.
void startGame();

} // namespace app
