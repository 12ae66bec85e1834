/*
 * Implements TelaDoDinamometro as a screen that shows nothing: the factory returns a null
 * reference, the commands are empty and the queries give fixed resting values. No state is kept
 * between calls, so their order does not matter, and a caller has to test what Criar returns
 * before keeping it as a screen.
 */
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/TelaDoDinamometro.h"

#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

// TelaDoDinamometro: until the dyno's screen is built there is none, and the dyno keeps the HUD.
Ref<TelaDoDinamometro> TelaDoDinamometro::Criar(Ref<Transform>, Ref<Dinamometro>) {
    return nullptr;
}
void TelaDoDinamometro::Mostrar(std::string_view, const DadosDoDinamometro&) {}
void TelaDoDinamometro::Dormir() {}
bool TelaDoDinamometro::Dormindo() const {
    return true;
}
void TelaDoDinamometro::Convidar() {}
void TelaDoDinamometro::Recado(std::string_view) {}
void TelaDoDinamometro::PedirOInicio() {}
void TelaDoDinamometro::Ajustando() {}
void TelaDoDinamometro::Armada() {}
void TelaDoDinamometro::Comecar() {}
void TelaDoDinamometro::AoVivo(float, float, float, float) {}
void TelaDoDinamometro::NoLimitador() {}
void TelaDoDinamometro::Descendo() {}
void TelaDoDinamometro::Resultado(const DadosDoDinamometro*) {}
void TelaDoDinamometro::Cancelada() {}
void TelaDoDinamometro::Marcha(int) {}
void TelaDoDinamometro::ApagarOAviso() {}
// Zero matches what the header promises for a hidden throttle.
float TelaDoDinamometro::Acelerador() const {
    return 0;
}
bool TelaDoDinamometro::ApertouAgora() {
    return false;
}

} // namespace KelsaBikeIntegration

namespace KelsaCelular {} // namespace KelsaCelular
