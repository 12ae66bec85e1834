/*
 * Registers the resets of the police motorcycle classes for the earliest start-up stage and the
 * warm-up of the bike template for after the first scene, so that the warm-up fills state that has
 * already been cleared.
 */
#include "game/police/bikes/InstalarMotos.h"

#include "engine/Prelude.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"

namespace ZavivuvAzuv {

void InstalarMotos() {
    for (auto zerar : {MotoDaPolicia::Zerar, MontagemDaMotoPolicial::Zerar, AtaqueDaMotoPolicial::Zerar,
                       PatrulhaDaMotoPolicial::Zerar, PatrulhaDeMotos::Zerar, MalhaDoCacetete::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, MontagemDaMotoPolicial::Aquecer);
}

} // namespace ZavivuvAzuv
