#include "game/people/Install.h"

#include "engine/Prelude.h"
#include "game/people/CorridaDeMoto.h"

namespace KelsaUber {

void install() {
    Startup::add(StartupStage::AfterFirstScene, BootDoUberMoto::NoBoot);
}

} // namespace KelsaUber
