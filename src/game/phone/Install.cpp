/*
 * Queues the phone's start-up work in two stages. The Zerar resets run at the earliest one, before
 * anything the later hooks set up, and the boot, self-creation and app-installing hooks wait for
 * the first scene. Apps are then offered again on each scene load, because a phone may only turn
 * up with a later scene.
 */
#include "game/phone/Install.h"

#include "game/phone/apps/AppParceiro.h"
#include "game/phone/apps/cnh/AppCnhDigital.h"
#include "game/phone/apps/cnh/DesenhosDaCnh.h"
#include "game/phone/apps/cnh/FotoDoCondutor.h"
#include "game/phone/apps/music/AppSpotfile.h"
#include "game/phone/apps/ride/AppUberMoto.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/shell/CelularNq2.h"

namespace KelsaCelular {
namespace {

/// Each does nothing without a phone, or when the phone has it already.
void InstalarOsApps() {
    AppUberMoto::Instalar();
    AppParceiro::Instalar();
    AppSpotfile::Instalar();
    KelsaCnh::AppCnhDigital::Instalar();
}

void AoCarregar() {
    // The first scene has already loaded at this stage, so its own event has passed; the direct
    // call below covers it.
    Scenes::loaded.add([](Scene, LoadMode) { InstalarOsApps(); });
    InstalarOsApps();
}

} // namespace

void install() {
    for (const auto zerar :
         {KelsaCnh::AppCnhDigital::Zerar, KelsaCnh::DesenhosDaCnh::Zerar, KelsaCnh::FotoDoCondutor::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::AfterFirstScene, KelsaCnh::AppCnhDigital::NoBoot);
    KelsaCnh::FotoDoCondutor::Instalar();
    for (const auto gancho : {CelularNq2::CriarSozinho, CameraDrone::CriarSozinho, AoCarregar})
        Startup::add(StartupStage::AfterFirstScene, gancho);
}

} // namespace KelsaCelular
