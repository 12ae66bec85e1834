/*
 * Gives a clip's progress from the animator once one of the wanted states is seen, and from
 * elapsed time after a short grace until then, without ever running backwards between calls to
 * Armar.
 */
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration::estado {
namespace {

constexpr float k_EsperaPeloClipe = 0.25f;
constexpr float k_FimDoRelogio = 1.5f;

} // namespace

void RelogioDoClipe::Armar(Ref<Animator> quem) {
    *this = {.animador = quem, .camada = MedidasDosClipes::CamadaDoCorpoInteiro(quem), .inicio = Time::now()};
}

float RelogioDoClipe::Avancar(std::span<const AnimationId> estados, float porSegundo) {
    // Held as it is if the state was seen and has since gone.
    float lido = tempo;
    if (const std::optional<float> doEstado = MedidasDosClipes::TempoDoEstado(animador, camada, estados)) {
        lido = *doEstado;
        viuOEstado = true;
    } else if (!viuOEstado) {
        // Negative during the grace, so the clamp holds `tempo`; 1.25 seconds in, at 0.5 per
        // second, it gives 0.5.
        lido = (Time::now() - inicio - k_EsperaPeloClipe) * porSegundo;
    }
    return tempo = math::clamp(lido, tempo, k_FimDoRelogio);
}

bool RelogioDoClipe::Esperando() const {
    return !viuOEstado && Time::now() - inicio < k_EsperaPeloClipe;
}

} // namespace KelsaBikeIntegration::estado
