/*
 * Runs the boot step of the bike parts, then that of the textures.
 */
#include "game/workshop/parts/Install.h"

#include "game/workshop/TexturasDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaVadarez {

void installPecas() {
    PecasDaMoto::NoBoot();
    TexturasDaVadarez::NoBoot();
}

} // namespace KelsaVadarez
