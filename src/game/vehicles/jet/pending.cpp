#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaJet {

int CarretinhaDoJet::LadoDeFora(const Transform& moto, Vec3 direita) {
    return 0;
}

bool CarretinhaDoJet::ForaDaCacamba(Vec3 ponto) {
    return true;
}

float CarretinhaDoJet::FolgaParaFora(Vec3 ponto, Vec3 fora, float margem) {
    return 0;
}

bool CarretinhaDoJet::NaCanaleta(const Transform& moto) {
    return false;
}

bool PilotoDoJet::Pilotando() {
    return false;
}

bool CarretinhaDoJet::Engatada() const {
    return false;
}

void CarretinhaDoJet::Soltar() {}

Ref<SceneObject> ProdutoDoJet::ModeloDaVitrine(Asset<ReceitaDoJet> receita) {
    return nullptr;
}

Ref<CarretinhaDoJet> GerenteDoJet::Atual() {
    return nullptr;
}

Ref<CarretinhaDoJet> GerenteDoJet::Garantir() {
    return nullptr;
}

bool GerenteDoJet::TemLugar() {
    return false;
}

Ref<PilotoDoJet> PilotoDoJet::Atual() {
    return nullptr;
}

void PilotoDoJet::TrocarCamera() {}

} // namespace KelsaJet
