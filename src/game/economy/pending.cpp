#include "game/economy/Financiamento.h"

namespace KelsaEconomia {

bool Financiamento::Bloqueado(std::string_view id) {
    return false;
}

} // namespace KelsaEconomia
