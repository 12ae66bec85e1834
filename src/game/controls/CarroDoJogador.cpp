#include "game/controls/CarroDoJogador.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/vehicles/Frota.h"

namespace KelsaControles {

Ref<Vekt_CarController> CarroDoJogador() {
    const Ref<Vekt_SceneManager> gerente = KelsaVeiculos::Frota::GerenteVkt();
    return gerente ? gerente->activePlayerVehicle : nullptr;
}

} // namespace KelsaControles
