/*
 * Synthesises a drum loop in code and keeps it as one shared clip. Gerar adds kicks, claps and
 * hats into one mono buffer by step number, then saturates and normalises the mix. Clip builds it
 * on first use and Eh recognises it by identity, so after Zerar a clip handed out earlier no
 * longer counts as the test beat.
 */
#include "game/workshop/stereo/BatidaDeTeste.h"

namespace KelsaSomAutomotivo {
namespace {

constexpr std::array s_Bumbo{0, 3, 7, 10, 16, 19, 23, 26, 29};
constexpr std::array s_Palma{4, 12, 20, 28};
// A quarter of a beat: 60 / 128 / 4 = 0.1171875 s, so 32 steps last 3.75 s, or 165375 samples.
constexpr float k_Passo = 60.0f / BatidaDeTeste::k_Bpm / 4;

Static<Asset<SoundClip>> s_Clip;

int InicioDoPasso(int passo) {
    return math::roundToInt(float(passo) * k_Passo * float(BatidaDeTeste::k_Taxa));
}

} // namespace

std::vector<float> BatidaDeTeste::Gerar() {
    constexpr double taxa = k_Taxa;
    const int total = math::roundToInt(double(k_Passos) * double(k_Passo) * taxa);
    std::vector<float> buffer(size_t(total), 0.0f);
    // Writing wraps around the end, so the loop has no seam: the kick on step 29 starts at sample
    // 149871 and its last 6546 samples land at the start of the buffer.
    const auto somar = [&](int inicio, int i, double valor) { buffer[size_t((inicio + i) % total)] += float(valor); };
    // The fixed seed makes each run give the same samples. All voices draw from this one
    // generator, so reordering them changes the noise.
    Rng rng(7);
    const auto ruido = [&] { return 2.0 * rng.value() - 1; };

    for (const int passo : s_Bumbo) {
        const int inicio = InicioDoPasso(passo);
        double fase = 0;
        for (int i = 0; i < 22050; ++i) {
            const double t = i / taxa;
            const double valor = 0.95 * std::exp(-7 * t) * std::sin(fase) +
                                 0.45 * std::exp(-4.5 * t) * std::sin(2 * std::numbers::pi * 43 * i / taxa) +
                                 0.25 * std::exp(-450 * t) * ruido();
            somar(inicio, i, valor);
            // The pitch falls from 140 Hz towards 45 Hz, so the phase is summed sample by sample;
            // sin(2πft) with a changing f would bend the pitch wrongly.
            fase += 2 * std::numbers::pi * (45 + 95 * std::exp(-32 * t)) / taxa;
        }
    }
    for (const int passo : s_Palma) {
        const int inicio = InicioDoPasso(passo);
        double a = 0, n = 0, anterior = 0;
        for (int i = 0; i < 9702; ++i) {
            const double t = i / taxa;
            double soma = 0;
            // Three short bursts 11 ms apart, then a longer tail, make one clap.
            for (const double comeco : {0.0, 0.011, 0.022})
                if (t >= comeco) soma += std::exp(-90 * (t - comeco));
            if (t >= 0.022) soma += 0.45 * std::exp(-16 * (t - 0.022));
            const double r = ruido();
            a = 0.93 * (a + r - anterior);
            anterior = r;
            n += 0.35 * (a - n);
            somar(inicio, i, soma * n * 0.42);
        }
    }
    for (int passo = 0; passo < k_Passos; passo += 2) {
        const int inicio = InicioDoPasso(passo);
        const double forca = passo % 4 == 2 ? 0.16 : 0.07;
        double a = 0, anterior = 0;
        for (int i = 0; i < 2646; ++i) {
            const double t = i / taxa;
            const double r = ruido();
            a = 0.6 * (a + r - anterior);
            anterior = r;
            somar(inicio, i, std::exp(-60 * t) * a * forca);
        }
    }

    float pico = 0;
    for (float& x : buffer) {
        // tanh rounds off peaks where voices overlap; scaling afterwards puts the loudest sample
        // at 0.9.
        x = std::tanh(1.3f * x);
        pico = std::max(pico, std::abs(x));
    }
    const float fator = pico > 0 ? 0.9f / pico : 1;
    for (float& x : buffer) x *= fator;
    return buffer;
}

Asset<SoundClip> BatidaDeTeste::Clip() {
    if (!*s_Clip) *s_Clip = SoundClip::fromSamples("Batida de teste (Som Automotivo)", Gerar(), 1, k_Taxa);
    return *s_Clip;
}

bool BatidaDeTeste::Eh(const Asset<SoundClip>& clipe) {
    return clipe && clipe == *s_Clip;
}

void BatidaDeTeste::Zerar() {
    *s_Clip = nullptr;
}

} // namespace KelsaSomAutomotivo
