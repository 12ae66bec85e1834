/*
 * Registers start-up hooks in two stages whose order matters: the earliest puts static state back
 * to its starting values, and the one after the first scene creates the components, whose pointers
 * would be lost if the resets came later.
 */
#include "game/ads/Install.h"

#include "game/ads/AberturaDoApp.h"
#include "game/ads/Anuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/ads/Notificacoes.h"
#include "game/ads/ProvedorDoSdk.h"

namespace KelsaAnuncios {

void install() {
    Startup::add(StartupStage::Earliest, Anuncios::Reiniciar);
    Startup::add(StartupStage::Earliest, ProvedorDoSdk::ZerarDesempenho);
    Startup::add(StartupStage::Earliest, AberturaDoApp::Reiniciar);
    Startup::add(StartupStage::Earliest, InicioDosAnuncios::Reiniciar);
    Startup::add(StartupStage::Earliest, KelsaNotificacoes::Notificacoes::NoBoot);

    Startup::add(StartupStage::AfterFirstScene, InicioDosAnuncios::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaNotificacoes::Notificacoes::CriarSozinho);
}

} // namespace KelsaAnuncios
