#include "game/police/TempoDeFuga.h"

#include "engine/audio/SoundClip.h"

namespace ZavivuvAzuv {
namespace {

Static<Asset<SoundClip>> s_Toque;

} // namespace

Asset<SoundClip> TempoDeFuga::ToqueDoRecorde() {
    if (*s_Toque) return *s_Toque;
    constexpr int k_Taxa = 44100, k_Amostras = 39690;
    constexpr std::array<float, 3> k_Notas{1046.5f, 1318.5f, 1568.0f};
    constexpr float k_Passo = 0.11f;
    std::vector<float> amostras(k_Amostras);
    for (int i = 0; i < k_Amostras; ++i) {
        const float t = float(i) / k_Taxa;
        float soma = 0;
        for (size_t n = 0; n < k_Notas.size(); ++n) {
            const float local = t - k_Passo * float(n);
            if (local < 0) continue;
            // A soft attack, then a bell's decay with a little of the octave.
            const float envelope = math::min(1, local / 0.004f) * std::exp(-local * 5.5f);
            const float fase = math::kTau * k_Notas[n] * local;
            soma += envelope * (std::sin(fase) + 0.25f * std::sin(2 * fase));
        }
        amostras[size_t(i)] = 0.3f * soma;
    }
    return *s_Toque = SoundClip::fromSamples("Toque do recorde", std::move(amostras), 1, k_Taxa);
}

} // namespace ZavivuvAzuv
