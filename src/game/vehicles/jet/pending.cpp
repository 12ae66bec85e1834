#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaJet {

int CarretinhaDoJet::LadoDeFora(const Transform& moto, Vec3 direita) {
    return 0;
}

bool CarretinhaDoJet::ForaDaCacamba(Vec3 ponto) {
    return true;
}

bool CarretinhaDoJet::NaCanaleta(const Transform& moto) {
    return false;
}

bool PilotoDoJet::Pilotando() {
    return false;
}

const std::vector<Ref<CarretinhaAvulsa>>& CarretinhaAvulsa::Todas() {
    static const std::vector<Ref<CarretinhaAvulsa>> nenhum;
    return nenhum;
}

bool CarretinhaDoJet::Engatada() const {
    return false;
}

void CarretinhaDoJet::Soltar() {}

} // namespace KelsaJet
