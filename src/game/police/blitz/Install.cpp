/*
 * Registers the static resets at the earliest start-up stage and the manager's hook after the
 * first scene, so resets precede any creation.
 */
#include "game/police/blitz/Install.h"

#include "engine/Prelude.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"

namespace KelsaBlitz {

void install() {
    for (const auto zerar : {GerenteDaBlitz::Zerar, Blitz::ZerarTrava, PainelDaBlitz::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, BootDaBlitz::NoBoot);
}

} // namespace KelsaBlitz
