/*
 * Registers the licence startup work: the Zerar resets run at the earliest stage and the NoBoot
 * hooks after the first scene, so clearing the events cannot remove the listeners that NoBoot
 * adds.
 */
#include "game/police/licence/Install.h"

#include "engine/Prelude.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/licence/Prontuario.h"

namespace KelsaCnh {

void install() {
    for (const auto zerar : {KelsaAutoEscola::Habilitacao::Zerar, KelsaAutoEscola::CortinaDaAula::Zerar,
                             Prontuario::Zerar, VeiculosApreendidos::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, Prontuario::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, VeiculosApreendidos::NoBoot);
}

} // namespace KelsaCnh
