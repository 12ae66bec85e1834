#include "game/bike/hands/ChaveDaMoto.h"

namespace KelsaBikeIntegration {

bool ChaveDaMoto::Girando() {
    return false;
}

bool ChaveDaMoto::GirandoNa(Ref<LqmBikeDriveSource> moto) {
    return false;
}

bool ChaveDaMoto::Travada() {
    return false;
}

void ChaveDaMoto::Girar(Ref<LqmBikeDriveSource> moto, Callback<> acao) {
    if (acao) acao();
}

} // namespace KelsaBikeIntegration
