/*
 * Queues static functions of the stereo's classes for the earliest startup stage, in list order.
 * They must share one function type, because the braced list deduces a single element type.
 */
#include "game/workshop/stereo/Install.h"

#include "engine/Prelude.h"
#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/BatidaDeTeste.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/MontagemDoSom.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaSomAutomotivo {

void install() {
    for (const auto gancho :
         {AjusteDoSom::Reiniciar, SomAutomotivo::NoBootDoRadio, SomAutomotivo::Zerar, BatidaDeTeste::Zerar,
          MusicasDoSomAutomotivo::Zerar, BibliotecaDeMusicas::Reiniciar, KelsaVadarez::MontagemDoSom::NoBoot})
        Startup::add(StartupStage::Earliest, gancho);
}

} // namespace KelsaSomAutomotivo
