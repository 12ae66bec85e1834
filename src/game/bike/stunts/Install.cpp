/*
 * Registers the start-up work of the stunts in two stages: resets of static state at the earliest
 * one, creators before the first scene.
 */
#include "game/bike/stunts/Install.h"

#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/BotaoDoRL.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/DriftComPeNoChao.h"
#include "game/bike/stunts/EquilibrioDoGrau.h"
#include "game/bike/stunts/EstriboNoAsfalto.h"
#include "game/bike/stunts/InstaladorDoDriftComPe.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/MovimentoDoCorpo.h"
#include "game/bike/stunts/PainelDeManobras.h"
#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/bike/stunts/TempoDeGrau.h"

namespace KelsaBikeIntegration {

void installStunts() {
    // The stages must keep this order. Several resets null the instance that a creator later
    // fills, so run afterwards they would lose a live object and let a second one be made.
    for (void (*zerar)() :
         {TempoDeGrau::Zerar, EquilibrioDoGrau::Zerar, CatalogoDeManobras::NoBoot, ManobrasDaMoto::NoBoot,
          MovimentoDoCorpo::ZerarEscala, PainelDeManobras::NoBoot, PoseDoBorrachao::NoBoot,
          BorrachaoEmMovimento::NoBoot, DriftComPeNoChao::ZerarEscalas, InstaladorDoDriftComPe::NoBoot,
          EstriboNoAsfalto::NoBoot, RLDaMoto::NoBoot, BotaoDoRL::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    // Some of these do not build anything at once but register for the entry into a game scene, as
    // EquilibrioDoGrau does.
    for (void (*criar)() :
         {TempoDeGrau::NoBoot, EquilibrioDoGrau::NoBoot, ManobrasDaMoto::CriarSozinho, PainelDeManobras::CriarSozinho,
          PoseDoBorrachao::CriarSozinho, InstaladorDoDriftComPe::CriarSozinho, PoseDoRL::CriarSozinho})
        Startup::add(StartupStage::BeforeFirstScene, criar);
    Startup::add(StartupStage::BeforeFirstScene, EstriboNoAsfalto::CriarSozinho);
}

} // namespace KelsaBikeIntegration
