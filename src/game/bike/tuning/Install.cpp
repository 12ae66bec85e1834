#include "game/bike/tuning/Install.h"

#include "game/bike/tuning/AjusteDoGasEFreio.h"

namespace KelsaBikeIntegration {

void installTuning() {
    Startup::add(StartupStage::Earliest, GasEFreio::AjusteDoGasEFreio::Zerar);
}

} // namespace KelsaBikeIntegration
