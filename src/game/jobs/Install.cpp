/*
 * Registers the job, map and GPS functions with the engine's start-up stages and frame loop. It
 * passes the functions on and calls none of them directly. State is cleared in the earliest stage
 * and objects are created after the first scene, so a new service that keeps static state needs an
 * entry in the first group as well as its creator in the second.
 */
#include "game/jobs/Install.h"

#include "game/jobs/car_wash/BootDoLavaRapido.h"
#include "game/jobs/car_wash/ChaoDaMoto.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/delivery/PontosDoDelivery.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/gps/FaixasSoDoGps.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/jobs/map/IconesDoMapa.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaTrabalhos {

void install() {
    Startup::add(StartupStage::Earliest, Trabalhos::NoBoot);
    Startup::add(StartupStage::Earliest, Avisos::NoBoot);
    Startup::add(StartupStage::Earliest, VeiculosDeTrabalho::Reiniciar);
    Startup::add(StartupStage::Earliest, KelsaMapa::VarreduraDoMapa::SoltarAFotoNoBoot);
    // This class also has a hook in the later stage; the clearing must stay in the earlier one,
    // ahead of it.
    Startup::add(StartupStage::Earliest, KelsaDelivery::PontosDoDelivery::Zerar);
    Startup::add(StartupStage::Earliest, KelsaFrutas::FrutasManager::ZerarInstancia);
    Startup::add(StartupStage::Earliest, KelsaEletricista::EscadaDriveSource::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaLenhador::LenhadorManager::ZerarInstancia);
    Startup::add(StartupStage::Earliest, KelsaLavaRapido::SujeiraDasMotosDoJogador::Zerar);
    // Empties the cache of surfaces, whose keys are built from collider ids.
    Startup::add(StartupStage::Earliest, KelsaLavaRapido::ChaoDaMoto::Zerar);
    Startup::add(StartupStage::Earliest, KelsaEletricista::EletricistaManager::ZerarInstancia);
    Startup::add(StartupStage::Earliest, KelsaEletricista::PosteDeEnergia::Zerar);

    Startup::add(StartupStage::AfterFirstScene, TelaDeConclusao::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, KelsaDelivery::PontosDoDelivery::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaFrutas::FrutasManager::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, KelsaLenhador::LenhadorManager::CriarSozinho);
    // This only hooks the car wash's creation to scene entry; the creation itself checks its flag
    // and the scene.
    Startup::add(StartupStage::AfterFirstScene, KelsaLavaRapido::BootDoLavaRapido::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaMapa::FaixasSoDoGps::AoIniciar);
    Startup::add(StartupStage::AfterFirstScene, KelsaMapa::GpsDoMapa::AoIniciar);
    Startup::add(StartupStage::AfterFirstScene, KelsaMapa::IconesDoMapa::AoIniciar);

    // Runs after the late updates of the frame.
    Loop::add(Phase::AfterLateUpdate, KelsaMapa::GpsDoMapa::EndireitarAgulha);
    Loop::add(Phase::EndOfFrame, KelsaMapa::VarreduraDoMapa::SoltarSemUso);
}

} // namespace KelsaTrabalhos
