/*
 * Queues static functions for three start-up stages: resets at the earliest, most creators before
 * the first scene, and ApressarMontaria's creator after it. Nothing is reset or created here; the
 * functions run when Startup reaches their stage.
 */
#include "game/bike/rider/Install.h"

#include "game/bike/falls/CorpoCaidoNoChao.h"
#include "game/bike/falls/ExtremosDaMalha.h"
#include "game/bike/falls/FrenteNaParede.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/falls/ManchasDeOleo.h"
#include "game/bike/falls/MotoCaidaForaDaParede.h"
#include "game/bike/falls/MotoPresa.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/rider/AdiarUmFrame.h"
#include "game/bike/rider/ApressarMontaria.h"
#include "game/bike/rider/KelsaBikeTelemetry.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/MedidasDosClipes.h"
#include "game/bike/tuning/RemapDaMoto.h"

namespace KelsaBikeIntegration {

void installRider() {
    // Each class whose creator is queued below also has its reset in this list, so a new one needs
    // both entries. Plain function pointers are used, so an entry must be static and take no
    // arguments.
    for (void (*zerar)() :
         {LqmBikeDriveSource::ZerarAtivas, MedidasDosClipes::Reiniciar, MaosNaMotoPorPersonagem::Reiniciar,
          ApressarMontaria::NoBoot, AdiarUmFrame::NoBoot, KelsaBikeTelemetry::ResetStatics, ExtremosDaMalha::NoBoot,
          MotoCaidaForaDaParede::NoBoot, MotorEstragado::Zerar, ManchasDeOleo::Zerar, RemapDaMoto::NoBoot,
          FrenteNaParede::NoBoot, GuardaDoLimbo::NoBoot, CorpoCaidoNoChao::NoBoot, MotoPresa::NoBoot})
        Startup::add(StartupStage::Earliest, zerar);
    // Kept apart from the loop below because its stage is later.
    Startup::add(StartupStage::AfterFirstScene, ApressarMontaria::CriarSozinho);
    for (void (*criar)() : {MotoCaidaForaDaParede::CriarSozinho, FrenteNaParede::CriarSozinho,
                            GuardaDoLimbo::CriarSozinho, CorpoCaidoNoChao::CriarSozinho, MotoPresa::CriarSozinho})
        Startup::add(StartupStage::BeforeFirstScene, criar);
}

} // namespace KelsaBikeIntegration
