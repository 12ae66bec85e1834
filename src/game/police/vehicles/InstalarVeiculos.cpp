#include "game/police/vehicles/InstalarVeiculos.h"

#include "engine/Prelude.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/InteriorDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"

namespace ZavivuvAzuv {

void InstalarVeiculos() {
    for (auto zerar : {GiroflexDaViatura::NoBoot, SistemaDeGiroflex::Zerar, HelicopteroDaPolicia::NoBoot,
                       CameraDaViatura::Reiniciar, InteriorDaViatura::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, SistemaDeGiroflex::Criar);
    Startup::add(StartupStage::AfterFirstScene, CameraDaViatura::NoBoot);
}

} // namespace ZavivuvAzuv
