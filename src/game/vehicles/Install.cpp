/*
 * Hands the hooks of the vehicle code to Startup, filed under three stages. Static state is reset
 * in the earliest one, subscriptions are made before the first scene, and the objects that do
 * ongoing work are set up after it. No hook is called here directly, so the stage it is filed
 * under decides when it takes effect.
 */
#include "game/vehicles/Install.h"

#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/vehicles/AliviarMemoria.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/hud/HudDoVktDesligado.h"
#include "game/vehicles/crate/CaixaDaMotoRara.h"
#include "game/vehicles/garage/IconesDaGaragem.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/vehicles/jet/ReboqueControle.h"
#include "game/vehicles/jet/SprayDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"
#include "game/vehicles/services/ColisorAcimaDoChao.h"
#include "game/vehicles/services/DesvirarVeiculo.h"
#include "game/vehicles/services/SonoPorDistancia.h"

namespace KelsaVeiculos {

void install() {
    // The braces make an initializer list of plain function pointers, so each entry needs the same
    // signature and no overloads, or the loop variable's type cannot be deduced.
    // VeiculoDaGaragem::Reiniciar shows why this stage comes first: it empties the list that
    // vehicles join when enabled, and run later it would drop those already there.
    for (const auto zerar :
         {CatalogoDeVeiculos::Reiniciar, VeiculoDaGaragem::Reiniciar, Frota::NoBoot, GaragemDoJogador::Reiniciar,
          SonoPorDistancia::NoBoot, AliviarMemoria::Zerar, KelsaJet::AguaDoMar::NoBoot, KelsaJet::TelaDoJet::NoBoot,
          KelsaReboque::ReboqueControle::NoBoot, KelsaJet::GerenteDoJet::NoBoot, KelsaJet::JetSki::NoBoot,
          KelsaJet::CarretinhaDoJet::NoBoot, KelsaJet::ProdutoDoJet::NoBoot, KelsaJet::PilotoDoJet::NoBoot,
          KelsaJet::SprayDoJet::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    for (const auto assinar : {Frota::AssinarOQzt, AliviarMemoria::Armar})
        Startup::add(StartupStage::BeforeFirstScene, assinar);
    for (const auto criar :
         {IconesDaGaragem::AoIniciar, CaixaDaMotoRara::Boot, ColisorAcimaDoChao::CriarSozinho,
          DesvirarVeiculo::CriarSozinho, SonoPorDistancia::CriarSozinho, KelsaJet::GerenteDoJet::CriarSozinho})
        Startup::add(StartupStage::AfterFirstScene, criar);

    // The soft bodies' shared budget starts clean before any car registers.
    Startup::add(StartupStage::Earliest, Vekt_DeformationBudget::ResetStatics);

    using namespace KelsaCarIntegration;
    Startup::add(StartupStage::Earliest, VektDriveSource::ReiniciarEstaticos);
    Startup::add(StartupStage::Earliest, HudDoVktDesligado::Reiniciar);
    // Armed in a later stage than its reset, so the reset cannot undo the arming.
    Startup::add(StartupStage::AfterFirstScene, HudDoVktDesligado::Armar);
}

} // namespace KelsaVeiculos
