/*
 * Queues two hooks for the earliest stage, one clearing LodDaMoto's camera override, and one for
 * after the first scene.
 */
#include "game/bike/physics/lod/Install.h"

#include "game/bike/physics/lod/LodDaMoto.h"
#include "game/bike/physics/lod/LodsNaCena.h"

namespace KelsaLods {

void install() {
    Startup::add(StartupStage::Earliest, TabelaDeLods::Recarregar);
    Startup::add(StartupStage::Earliest, LodDaMoto::Zerar);
    Startup::add(StartupStage::AfterFirstScene, LodsNaCena::Ligar);
}

} // namespace KelsaLods
