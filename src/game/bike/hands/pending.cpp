/*
 * Answers the ChaveDaMoto queries with false or zero. Girar runs its callback before it returns,
 * and skips an empty one.
 */
#include "game/bike/hands/ChaveDaMoto.h"

namespace KelsaBikeIntegration {

bool ChaveDaMoto::Girando() {
    return false;
}

bool ChaveDaMoto::GirandoNa(Ref<LqmBikeDriveSource> moto) {
    return false;
}

float ChaveDaMoto::PesoDaMaoNaChave(Ref<LqmBikeDriveSource>) {
    return 0;
}

bool ChaveDaMoto::Travada() {
    return false;
}

void ChaveDaMoto::Girar(Ref<LqmBikeDriveSource> moto, Callback<> acao) {
    if (acao) acao();
}

} // namespace KelsaBikeIntegration
