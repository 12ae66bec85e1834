#include "game/bike/hands/Install.h"

#include "game/bike/hands/ChaveDaMoto.h"

namespace KelsaBikeIntegration {

void installHands() {
    Startup::add(StartupStage::Earliest, ChaveDaMoto::NoBoot);
}

} // namespace KelsaBikeIntegration
