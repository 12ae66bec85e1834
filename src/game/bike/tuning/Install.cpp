/*
 * Registers the tuning features' static functions with Startup, and runs none of them itself. The
 * resets go to the Earliest stage, ahead of the hooks that create objects or load the apps, so
 * those start from cleared static state.
 */
#include "game/bike/tuning/Install.h"

#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AplicadorDoMolejo.h"
#include "game/bike/tuning/AplicadorDoZevova.h"
#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/bike/tuning/AppGasEFreio.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/AppZevova.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/PainelDaCameraDaMoto.h"

namespace KelsaBikeIntegration {

void installTuning() {
    using namespace KelsaCelular;
    // The braced list deduces a single element type, so a function added here needs the same
    // signature as the others, return type included. The same holds for the hooks below.
    for (const auto zerar :
         {GasEFreio::AjusteDoGasEFreio::Zerar, AjusteDoMolejo::Zerar, AplicadorDoMolejo::Zerar, EscolhaDoMolejo::Zerar,
          BarraDoMolejo::Zerar, AppMolejo::Reiniciar, AppGasEFreio::Reiniciar, AppCameraDaMoto::Reiniciar,
          PainelDaCameraDaMoto::Zerar, KelsaZevova::ModuloZevova::Zerar, KelsaZevova::EscapeDoZevova::Zerar,
          KelsaZevova::AplicadorDoZevova::Zerar, Dinamometro::NoBoot, AppZevova::Reiniciar})
        Startup::add(StartupStage::Earliest, zerar);
    for (const auto gancho : {AplicadorDoMolejo::CriarSozinho, AppZevova::AoCarregar, AppMolejo::AoCarregar,
                              AppCameraDaMoto::AoCarregar, AppGasEFreio::AoCarregar, Dinamometro::CriarSozinho})
        Startup::add(StartupStage::AfterFirstScene, gancho);
    // The one hook registered before the first scene; the other creators wait until after it.
    Startup::add(StartupStage::BeforeFirstScene, KelsaZevova::AplicadorDoZevova::CriarSozinho);
}

} // namespace KelsaBikeIntegration
