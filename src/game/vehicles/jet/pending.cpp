#include "game/vehicles/jet/CarretinhaDoJet.h"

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

} // namespace KelsaJet
