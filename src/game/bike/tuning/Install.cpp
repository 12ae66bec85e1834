#include "game/bike/tuning/Install.h"

#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/bike/tuning/AppGasEFreio.h"

namespace KelsaBikeIntegration {

void installTuning() {
    for (const auto zerar : {GasEFreio::AjusteDoGasEFreio::Zerar, KelsaCelular::AppGasEFreio::Reiniciar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, KelsaCelular::AppGasEFreio::AoCarregar);
}

} // namespace KelsaBikeIntegration
