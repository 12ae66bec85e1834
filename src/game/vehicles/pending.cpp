/*
 * Bodies that have no effect: freeing memory and moving a car do nothing, and both lookups return
 * an empty optional, so callers must handle having no vehicle.
 */
#include "game/vehicles/AliviarMemoria.h"
#include "game/vehicles/VeiculoNoRespawn.h"

namespace KelsaVeiculos {

void AliviarMemoria::Agora(std::string motivo) {}

std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DoJogador(Ref<SceneObject> jogador) {
    return std::nullopt;
}

std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DaGaragem(Ref<VeiculoDaGaragem> veiculo) {
    return std::nullopt;
}

void VeiculoNoRespawn::MoverCarro(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 chao,
                                  Quat rotacao) const {}

} // namespace KelsaVeiculos
