/*
 * Answers which car is the player's and whether he is getting into one, by asking the fleet's
 * manager and his drive ability afresh on each call.
 */
#include "game/controls/CarroDoJogador.h"

#include "game/bike/rider/BikeDrive.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaControles {

Ref<Vekt_CarController> CarroDoJogador() {
    const Ref<Vekt_SceneManager> gerente = KelsaVeiculos::Frota::GerenteVkt();
    return gerente ? gerente->activePlayerVehicle : nullptr;
}

bool EntrandoNoCarro() {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const auto drive = jogador ? jogador->getInChildren<KelsaBikeIntegration::BikeDrive>() : nullptr;
    // The state alone would not tell a car from another kind of source.
    return drive && drive->isActive() && drive->state() == onfoot::DriveState::Entering &&
           drive->source().as<KelsaCarIntegration::VektDriveSource>();
}

} // namespace KelsaControles
