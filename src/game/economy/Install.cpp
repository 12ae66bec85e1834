#include "game/economy/Install.h"

#include "game/economy/Carteira.h"

namespace KelsaEconomia {

void install() {
    Startup::add(StartupStage::Earliest, Carteira::LimparOuvintes);
    Startup::add(StartupStage::Earliest, Extrato::LimparOuvintes);
}

} // namespace KelsaEconomia
