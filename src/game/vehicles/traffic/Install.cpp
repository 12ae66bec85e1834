/*
 * Spreads the traffic's start-up work over two stages: seven hooks run at the earliest one, and
 * two more once the first scene is there.
 */
#include "game/vehicles/traffic/Install.h"

#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"
#include "game/vehicles/traffic/control/TrafegoSegueACameraAtiva.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"

namespace KelsaVeiculos {

void installTraffic() {
    // The braced list has a single element type, so a hook added here needs the same signature as
    // the rest.
    for (const auto zerar : {Qzt_CarController::ResetStatics, Qzt_TrafficSpawner::ResetStatics,
                             Qzt_DontSpawnAround::ResetStatics, AparenciaDoTrafego::Zerar, LuzesDoTrafego::NoBoot,
                             DesengarrafarTrafego::Zerar, TrafegoSegueACameraAtiva::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    // Unlike the two NoBoot hooks above, this one waits for the first scene.
    Startup::add(StartupStage::AfterFirstScene, DesengarrafarTrafego::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, TrafegoSegueACameraAtiva::CriarSozinho);
}

} // namespace KelsaVeiculos
