#include "game/bike/tuning/AjusteDoGasEFreio.h"

namespace KelsaBikeIntegration::GasEFreio {

bool AjusteDoGasEFreio::MoldaOGas() {
    return false;
}

bool AjusteDoGasEFreio::MoldaOFreio() {
    return false;
}

float AjusteDoGasEFreio::MoldarGas(float& punho, float pedido, float) {
    return punho = pedido;
}

float AjusteDoGasEFreio::MoldarFreio(float& aperto, float toque, bool tecla, float, float, bool& trava) {
    trava = false;
    return aperto = tecla ? 1 : toque;
}

} // namespace KelsaBikeIntegration::GasEFreio
