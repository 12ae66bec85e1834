/*
 * Registers the workshop's start-up work in two stages: static state is reset at the earliest one,
 * and the long-lived services are created after the first scene.
 */
#include "game/workshop/Install.h"

#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/car/AbrirPortaMalasNaMao.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"
#include "game/workshop/car/rodas/RodasDoTrafego.h"

namespace KelsaVadarez {

void install() {
    Startup::add(StartupStage::Earliest, TuningDoCarro::ZerarTodos);
    Startup::add(StartupStage::Earliest, AcessoriosDoGuidao::Zerar);
    Startup::add(StartupStage::Earliest, PortaMalas::NoBoot);
    Startup::add(StartupStage::Earliest, CatalogoDaVadarez::Esquecer);
    Startup::add(StartupStage::Earliest, KelsaRodas::CatalogoDeRodas::Esquecer);
    Startup::add(StartupStage::Earliest, AbrirPortaMalasNaMao::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaRodas::RodasDoTrafego::NoBoot);
    // Vadarez::NoBoot drops the instance pointer and the scene handler, so it has to run before
    // Vadarez::CriarSozinho, which returns without creating anything while an instance is still
    // recorded. That is why the two sit in different stages.
    Startup::add(StartupStage::Earliest, Vadarez::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, AbrirPortaMalasNaMao::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, Vadarez::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, KelsaRodas::RodasDoTrafego::CriarSozinho);
}

} // namespace KelsaVadarez
