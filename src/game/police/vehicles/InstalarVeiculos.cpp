#include "game/police/vehicles/InstalarVeiculos.h"

#include "engine/Prelude.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/InteriorDaViatura.h"
#include "game/police/vehicles/PontoDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"
#include "game/police/vehicles/SkinDaViatura.h"

namespace ZavivuvAzuv {

void InstalarVeiculos() {
    for (auto zerar :
         {GiroflexDaViatura::NoBoot, SistemaDeGiroflex::Zerar, HelicopteroDaPolicia::NoBoot, CameraDaViatura::Reiniciar,
          InteriorDaViatura::NoBoot, PontoDaViatura::NoBoot, SkinDaViatura::NoBoot, SkinsDaViatura::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, SistemaDeGiroflex::Criar);
    Startup::add(StartupStage::AfterFirstScene, CameraDaViatura::NoBoot);
    // On each entry into the city: the stored livery goes on again and the station's point is found.
    Startup::add(StartupStage::AfterFirstScene, PontoDaViatura::CriarSozinho);
}

} // namespace ZavivuvAzuv
