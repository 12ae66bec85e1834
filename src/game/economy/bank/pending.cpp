/*
 * Answers that the bank panel is closed, whatever the game is doing.
 */
#include "game/economy/bank/PainelDoBanco.h"

namespace KelsaEconomia {

bool PainelDoBanco::Aberto() {
    return false;
}

} // namespace KelsaEconomia
