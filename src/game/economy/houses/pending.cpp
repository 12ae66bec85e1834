#include "game/economy/houses/CenaDaMansao.h"

namespace KelsaEconomia {

bool CenaDaMansao::Rodando() {
    return false;
}

} // namespace KelsaEconomia
