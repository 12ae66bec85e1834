/*
 * Queues five static resets for the earliest start-up stage and two boot hooks for the stage after
 * the first scene. The stage, rather than the order of these calls, is what lets the hooks find
 * the old state already cleared.
 */
#include "game/people/Install.h"

#include "engine/Prelude.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/garupa/MedidasDaGarupa.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

namespace KelsaUber {

void install() {
    for (const auto zerar : {MedidasDaGarupa::Zerar, GarupaDaMoto::ZerarRebaixos, ElencoDePassageiros::Zerar,
                             PassageiroDeMoto::NoBoot, KelsaParceiro::ParceiroDoJogador::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, BootDoUberMoto::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaParceiro::BootDoParceiro::NoBoot);
}

} // namespace KelsaUber
