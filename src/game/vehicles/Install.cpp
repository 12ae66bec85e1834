#include "game/vehicles/Install.h"

#include "game/vehicles/Frota.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaVeiculos {

void install() {
    for (const auto zerar :
         {CatalogoDeVeiculos::Reiniciar, VeiculoDaGaragem::Reiniciar, Frota::NoBoot, GaragemDoJogador::Reiniciar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::BeforeFirstScene, Frota::AssinarOQzt);
}

} // namespace KelsaVeiculos
