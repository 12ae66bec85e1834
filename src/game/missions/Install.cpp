#include "game/missions/Install.h"

#include "game/missions/MissaoDoCelular.h"
#include "game/missions/motoca/MissaoNoCelular.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"

namespace KelsaMissoes {

void install() {
    for (const auto zerar :
         {MissoesDoJogo::NoBoot, KelsaMissaoMotoca::RegistroDaMissao::NoBoot, KelsaMissaoMotoca::MotoDoMotoca::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    // The registry is full before any phone exists.
    Startup::add(StartupStage::BeforeFirstScene, KelsaMissaoMotoca::MissaoNoCelular::Registrar);
}

} // namespace KelsaMissoes
