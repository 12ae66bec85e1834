#include "game/vehicles/AliviarMemoria.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoNoRespawn.h"

namespace KelsaVeiculos {

const std::vector<Ref<Vekt_CarController>>& Frota::Vekt() {
    static const std::vector<Ref<Vekt_CarController>> nenhum;
    return nenhum;
}

Asset<CatalogoDeVeiculos> CatalogoDeVeiculos::Carregar() {
    return nullptr;
}

const CatalogoDeVeiculos::Veiculo* CatalogoDeVeiculos::Achar(std::string_view) const {
    return nullptr;
}

} // namespace KelsaVeiculos

namespace KelsaVeiculos {

std::shared_ptr<ResourceLoad<Ref<SceneObject>>> CatalogoDeVeiculos::PreCarregarOEscolhido() {
    return nullptr;
}

void AliviarMemoria::Agora(std::string motivo) {}

std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DoJogador(Ref<SceneObject> jogador) {
    return std::nullopt;
}

std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DaGaragem(Ref<VeiculoDaGaragem> veiculo) {
    return std::nullopt;
}

void VeiculoNoRespawn::MoverCarro(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 chao,
                                  Quat rotacao) const {}

bool GaragemDoJogador::JogadorAPe() {
    return true;
}

const std::vector<Ref<Qzt_CarController>>& Frota::Trafego() {
    static const std::vector<Ref<Qzt_CarController>> nenhum;
    return nenhum;
}

} // namespace KelsaVeiculos

namespace KelsaVeiculos {

int Frota::Versao() {
    return 0;
}

} // namespace KelsaVeiculos
