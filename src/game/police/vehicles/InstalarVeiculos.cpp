#include "game/police/vehicles/InstalarVeiculos.h"

#include "engine/Prelude.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"

namespace ZavivuvAzuv {

void InstalarVeiculos() {
    for (auto zerar : {GiroflexDaViatura::NoBoot, SistemaDeGiroflex::Zerar, HelicopteroDaPolicia::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, SistemaDeGiroflex::Criar);
}

} // namespace ZavivuvAzuv
