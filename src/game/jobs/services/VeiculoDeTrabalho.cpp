/*
 * Records when a lent vehicle was asked to leave, and passes questions and orders about its driver
 * to the drive source below it.
 */
#include "game/jobs/services/VeiculoDeTrabalho.h"

#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaTrabalhos {

using KelsaCarIntegration::VektDriveSource;

void VeiculoDeTrabalho::PedirSaida() {
    if (!std::exchange(SaidaPedida, true)) SaidaPedidaEm = Time::now();
}

bool VeiculoDeTrabalho::Dirigido() const {
    const Ref<VektDriveSource> ponte = getInChildren<VektDriveSource>(Inactive::Include);
    return ponte && ponte->Dirigindo();
}

void VeiculoDeTrabalho::MandarOMotoristaSair() const {
    // `Dirigido` is true only if the source exists, so the second search needs no null check.
    if (Dirigido()) getInChildren<VektDriveSource>(Inactive::Include)->PedirSair();
}

} // namespace KelsaTrabalhos
