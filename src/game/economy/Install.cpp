/*
 * Registers the economy's start-up hooks in two stages: resets of shared state first, then the
 * managers' boot hooks once a scene exists.
 */
#include "game/economy/Install.h"

#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/economy/houses/GerenteDasCasas.h"
#include "game/economy/houses/PainelDaMansao.h"

namespace KelsaEconomia {

void install() {
    // The bank's reset clears its instance pointer, so it must run before a boot hook can lead to
    // a new manager.
    for (const auto zerar : {Carteira::LimparOuvintes, Extrato::LimparOuvintes, Financiamento::Zerar,
                             GerenteDoBanco::Zerar, PainelDoBanco::Zerar, CasasDoJogador::Zerar, GerenteDasCasas::Zerar,
                             PainelDaMansao::Zerar, CenaDaMansao::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, GerenteDasCasas::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, GerenteDoBanco::NoBoot);
}

} // namespace KelsaEconomia
