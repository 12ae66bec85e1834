/*
 * Hooks the weather, lights and gates into two start-up stages: resets at the earliest one,
 * creation after the first scene. It only registers functions; none of them runs during this call.
 */
#include "game/world/Install.h"

#include "game/world/gates/CentralDosPortoes.h"
#include "game/world/gates/GenteEVeiculos.h"
#include "game/world/gates/PortaoBasculante.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/ReflexoDoAmbiente.h"
#include "game/world/lights/buttons/BotaoDoFarol.h"
#include "game/world/lights/buttons/BotoesDoPisca.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "game/world/lights/vehicle/SistemaDeFarois.h"
#include "game/world/weather/AvesNoCeuMobile.h"
#include "game/world/weather/JanelasNoturnas.h"
#include "game/world/weather/LensFlareMobile.h"
#include "game/world/weather/PocasDeChuvaMobile.h"
#include "game/world/weather/RastroDeJatoMobile.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaMundo {

void install() {
    using namespace KelsaClima;
    using namespace KelsaLuzes;
    using namespace KelsaPortoes;
    // Resets go in the earliest stage so that shared state is cleared before the creators below
    // build on it. The braced list deduces a single pointer type, so a new entry must have the
    // same signature as the rest.
    for (const auto zerar :
         {SistemaClimatico::Reiniciar, PocasDeChuvaMobile::Reiniciar, AvesNoCeuMobile::Reiniciar,
          RastroDeJatoMobile::Reiniciar, LensFlareMobile::Reiniciar, JanelasNoturnas::Reiniciar, LuzesNoturnas::Zerar,
          ReflexoDoAmbiente::Zerar, LuzesDoVeiculo::Zerar, LuzesDaMoto::ZerarMoto, BotaoDoFarol::Zerar,
          BotoesDoPisca::Zerar, SistemaDeFarois::Zerar, SomDeMotor::Zerar, GenteEVeiculos::Zerar,
          CentralDosPortoes::Zerar, PortaoBasculante::ZerarImpedimento}) {
        Startup::add(StartupStage::Earliest, zerar);
    }
    // The clock comes first: the others read it as they are created.
    for (const auto criar :
         {SistemaClimatico::Criar, PocasDeChuvaMobile::Criar, AvesNoCeuMobile::Criar, RastroDeJatoMobile::Criar,
          LensFlareMobile::Criar, JanelasNoturnas::Criar, ReflexoDoAmbiente::Criar, SistemaDeFarois::Criar}) {
        // Not everything that is reset is also created here; a new system needs an entry in this
        // list only if it has to be built at start-up.
        Startup::add(StartupStage::AfterFirstScene, criar);
    }
}

} // namespace KelsaMundo
