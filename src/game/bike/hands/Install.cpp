/*
 * Hooks the hand parts into startup: their NoBoot calls go into the earliest stage, while
 * CriarSozinho waits for the stage before the first scene.
 */
#include "game/bike/hands/Install.h"

#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/hands/EmbreagemEFreioDoPiloto.h"
#include "game/bike/hands/ManetesDaMoto.h"

namespace KelsaBikeIntegration {

void installHands() {
    Startup::add(StartupStage::Earliest, ChaveDaMoto::NoBoot);
    Startup::add(StartupStage::Earliest, EmbreagemEFreioDoPiloto::NoBoot);
    Startup::add(StartupStage::Earliest, ManetesDaMoto::NoBoot);
    Startup::add(StartupStage::BeforeFirstScene, EmbreagemEFreioDoPiloto::CriarSozinho);
}

} // namespace KelsaBikeIntegration
