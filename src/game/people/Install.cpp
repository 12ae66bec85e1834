#include "game/people/Install.h"

#include "engine/Prelude.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/garupa/MedidasDaGarupa.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

namespace KelsaUber {

void install() {
    Startup::add(StartupStage::Earliest, MedidasDaGarupa::Zerar);
    Startup::add(StartupStage::Earliest, PassageiroDeMoto::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, BootDoUberMoto::NoBoot);
}

} // namespace KelsaUber
