#include "game/missions/Install.h"

#include "game/missions/AppMissoes.h"
#include "game/missions/MissaoDoCelular.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MissaoNoCelular.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/missions/motoca/SonsDaMissao.h"

namespace KelsaMissoes {

void install() {
    // One line a hook, so that each owner adds his own without touching the others'.
    Startup::add(StartupStage::Earliest, MissoesDoJogo::NoBoot);
    Startup::add(StartupStage::Earliest, AppMissoes::Reiniciar);
    Startup::add(StartupStage::Earliest, KelsaMissaoMotoca::RegistroDaMissao::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaMissaoMotoca::SonsDaMissao::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaMissaoMotoca::MotoDoMotoca::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaMissaoMotoca::CenaDaMissao::NoBoot);
    KelsaMissaoMotoca::GestosDeConversa::Instalar();
    // After the job lock, the partner and the police have cleared their hooks.
    Startup::add(StartupStage::Earliest, KelsaMissaoMotoca::MissaoDoMotoca::NoBoot);
    // The registry is full before any phone exists.
    Startup::add(StartupStage::BeforeFirstScene, KelsaMissaoMotoca::MissaoNoCelular::Registrar);
    Startup::add(StartupStage::AfterFirstScene, KelsaMissaoMotoca::MissaoDoMotoca::CriarSozinho);
    // Every scene's phone gets the app.
    Startup::add(StartupStage::AfterFirstScene, AppMissoes::AoCarregar);
}

} // namespace KelsaMissoes
