/*
 * Answers that no cut-scene is running and no house screen is open.
 */
#include "game/economy/houses/CenaDaMansao.h"
#include "game/economy/houses/GerenteDasCasas.h"

namespace KelsaEconomia {

bool CenaDaMansao::Rodando() {
    return false;
}

bool GerenteDasCasas::TelaAberta() {
    return false;
}

} // namespace KelsaEconomia
