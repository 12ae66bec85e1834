/*
 * Queues the police start-up work with Startup and runs none of it on the spot. Resets go to the
 * Earliest stage and boot hooks to AfterFirstScene, so the hooks start from cleared state.
 */
#include "game/police/Install.h"

#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/police/TempoDeFuga.h"
#include "game/police/arrest/AnimacoesDaPrisao.h"
#include "game/police/arrest/TelaDeCaptura.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/SistemaDoGuincho.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/options/AbaDoJogo.h"
#include "game/police/pursuit/HudDaProcura.h"
#include "game/police/pursuit/PatrulhaNoTrafego.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

namespace ZavivuvAzuv {

void install() {
    // The braced list deduces one function pointer type, so every entry needs the same signature;
    // one with another signature stops this loop from compiling. A class that gains static state
    // needs its reset in one of these Earliest lists, or that state is not cleared with the rest.
    for (const auto zerar :
         {ZavivuvAzuvNavMesh::Zerar, RadioDaPolicia::Zerar, RastroDoJogador::Zerar, NivelDeProcura::Zerar,
          CoordenadorDaPolicia::Zerar, PatrulhaDaPolicia::Zerar, PatrulhaNoTrafego::Zerar, OpcoesDoJogo::Zerar,
          AbaDoJogo::Zerar, HudDaProcura::ZerarEstrela, TempoDeFuga::Zerar, Captura::Zerar, TelaDeCaptura::Zerar,
          AnimacoesDaPrisao::Zerar, KelsaGuincho::CameraDaApreensao::ZerarAsVivas})
        Startup::add(StartupStage::Earliest, zerar);
    // The options first: the police object reads them as it is built.
    for (const auto depois : {OpcoesDoJogo::NoBoot, AbaDoJogo::NoBoot, ZavivuvAzuvBoot::NoBoot})
        Startup::add(StartupStage::AfterFirstScene, depois);
    // The impound: the flatbed's search and the handler of the yard live with the road blocks switched off.
    for (const auto zerar : {KelsaGuincho::ApreensaoDoVeiculo::Zerar, KelsaGuincho::SistemaDoGuincho::Zerar,
                             KelsaGuincho::TelaDaApreensao::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    // Registered behind the three police hooks above, with Assinar ahead of NoBoot. Add a hook
    // that depends on one of them below it.
    for (const auto depois : {KelsaGuincho::ApreensaoDoVeiculo::Assinar, KelsaGuincho::SistemaDoGuincho::NoBoot})
        Startup::add(StartupStage::AfterFirstScene, depois);
}

} // namespace ZavivuvAzuv
