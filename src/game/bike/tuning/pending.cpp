#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/EscapeDoZevova.h"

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

namespace KelsaBikeIntegration {

float AjusteDoMolejo::Valor(const ItemDoMolejo&) {
    return 0;
}

void AjusteDoMolejo::Mudar(const ItemDoMolejo&, float) {}

bool Dinamometro::NoDinamometro() {
    return false;
}

} // namespace KelsaBikeIntegration

namespace KelsaZevova {

void EscapeDoZevova::Estourar(Asset<SoundClip> clipe, float volume, float tom, float fogo, float atrasoDoFogo,
                              float azul) {}

} // namespace KelsaZevova

namespace KelsaCelular {

void AppCameraDaMoto::Instalar() {}

} // namespace KelsaCelular
