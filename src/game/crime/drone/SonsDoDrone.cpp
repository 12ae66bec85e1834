/*
 * Synthesises the drone's sounds sample by sample and keeps each finished clip for reuse. A
 * request goes to Guardado, which on first use generates the samples, scales them to a chosen peak
 * and wraps them in a clip. The two looping sounds also pass through Costurar, which hides the
 * seam. Noise comes from fixed seeds, so a sound has the same samples each time it is generated.
 */
#include "game/crime/SonsDoDrone.h"

#include <cmath>
#include <numbers>

namespace KelsaDrone {
namespace {

constexpr float k_DoisPi = 2 * std::numbers::pi_v<float>;

float Tempo(int i) {
    return static_cast<float>(i) / static_cast<float>(SonsDoDrone::Taxa);
}

float Ruido(Rng& gerador) {
    return 2 * gerador.value() - 1;
}

std::vector<float> AmostrasDaBatida() {
    constexpr int k_Total = 39690;
    std::vector<float> d(k_Total);
    Rng gerador(3);
    float a = 0;
    for (int i = 0; i < k_Total; ++i) {
        const float t = Tempo(i);
        const float n = Ruido(gerador);
        // A low-pass filter: a moves a quarter of the way to each new noise sample, leaving the
        // duller part for the body of the crash.
        a += (n - a) * 0.25f;
        // The extra 40 decays quickly, so the thump drops in pitch towards 62 Hz.
        const float baque = std::sin(k_DoisPi * t * (62 + 40 * std::exp(-30 * t)));
        float cacos = 0;
        for (int j = 1; j <= 4; ++j) {
            // Debris hits at 0.08, 0.20, 0.36 and 0.56 s, ever further apart, and each is quieter
            // through the division by j.
            const float tj = 0.06f * j + 0.02f * j * j;
            if (t >= tj) cacos += 0.5f / j * std::exp(-90 * (t - tj)) * n;
        }
        d[i] = 1.1f * std::exp(-9 * t) * baque + 0.8f * (std::exp(-38 * t) * n + 0.8f * std::exp(-14 * t) * a) + cacos;
    }
    return d;
}

std::vector<float> AmostrasDaChave() {
    constexpr int k_Total = 48510;
    constexpr std::array<float, 4> k_Notas{1046.5f, 1318.5f, 1568, 2093};
    constexpr std::array<float, 4> k_Entradas{0, 0.07f, 0.14f, 0.21f};
    std::vector<float> d(k_Total);
    for (int i = 0; i < k_Total; ++i) {
        const float t = Tempo(i);
        float s = 0;
        for (int n = 0; n < 4; ++n) {
            // Time since this note began; the four enter 70 ms apart and ring over one another.
            const float tau = t - k_Entradas[n];
            if (tau < 0) continue;
            const float g = k_Notas[n];
            // The first factor rises from zero, so a note starts without a click; the second fades
            // it out. The 0.3 term adds the octave.
            s += (1 - std::exp(-400 * tau)) * std::exp(-5 * tau) *
                 (std::sin(k_DoisPi * g * tau) + 0.3f * std::sin(2 * k_DoisPi * g * tau));
        }
        d[i] = s;
    }
    return d;
}

constexpr int k_Loop = 88200;

} // namespace

std::vector<float> SonsDoDrone::SinalDosRotores(int amostras) {
    // Close but unequal pitches beat against each other: 181 and 187.5 Hz swell 6.5 times a
    // second.
    constexpr std::array<float, 4> k_Frequencias{181, 187.5f, 193, 199.5f};
    constexpr std::array<float, 4> k_Fases{0, 1.3f, 2.1f, 4.0f};
    std::vector<float> d(std::max(0, amostras));
    Rng gerador(7);
    float a = 0, b = 0;
    for (int i = 0; i < amostras; ++i) {
        const float t = Tempo(i);
        float tom = 0;
        for (int j = 0; j < 4; ++j) {
            // The phase is taken within a turn, so that the sines keep their precision to the clip's end.
            const float theta = k_DoisPi * std::fmod(k_Frequencias[j] * t, 1.0f) + k_Fases[j];
            tom += 0.55f * std::sin(theta) + 0.3f * std::sin(2 * theta) + 0.16f * std::sin(3 * theta + 0.4f) +
                   0.09f * std::sin(4 * theta) + 0.05f * std::sin(6 * theta + 1);
        }
        const float n = Ruido(gerador);
        a += (n - a) * 0.18f;
        b += (a - b) * 0.35f;
        // The subtraction thins the low end of the noise, and the sine moves its level between 0.9
        // and 1.9 in step with the first rotor, before the final 0.55.
        d[i] = 0.11f * tom + (a - 0.6f * b) * (0.5f * std::sin(k_DoisPi * std::fmod(181 * t, 1.0f)) + 1.4f) * 0.55f;
    }
    return d;
}

std::vector<float> SonsDoDrone::SinalDoChiado(int amostras) {
    std::vector<float> d(std::max(0, amostras));
    Rng gerador(11);
    float a = 0;
    for (int i = 0; i < amostras; ++i) {
        const float t = Tempo(i);
        const float n = Ruido(gerador);
        a += (n - a) * 0.6f;
        // A faint 50 Hz hum under hiss. The hiss swells three times a second between 0.7 and 1,
        // and leans on n - a, the part the low-pass removed.
        d[i] = 0.05f * std::sin(k_DoisPi * std::fmod(50 * t, 1.0f)) +
               (0.85f + 0.15f * std::sin(k_DoisPi * std::fmod(3 * t, 1.0f))) * (0.3f * a + 0.7f * (n - a));
    }
    return d;
}

// Needs at least amostras + Costura samples in sinal, and amostras no smaller than Costura;
// neither is checked here.
std::vector<float> SonsDoDrone::Costurar(const std::vector<float>& sinal, int amostras) {
    // Sample amostras + j of the signal moves toward sample j by j / Costura. The clip then begins at Costura:
    // its last sample is nearly the signal's sample Costura - 1, so playback that starts again at the clip's first
    // sample goes on where that left off, rather than jumping back 40 ms.
    std::vector<float> d(sinal.begin() + Costura, sinal.begin() + Costura + amostras);
    const int inicio = amostras - Costura;
    for (int j = 0; j < Costura; ++j) {
        float& s = d[inicio + j];
        s += (sinal[j] - s) * (static_cast<float>(j) / Costura);
    }
    return d;
}

std::vector<float>& SonsDoDrone::Normalizar(std::vector<float>& d, float pico) {
    float maior = 0;
    for (const float s : d) maior = std::max(maior, std::abs(s));
    // The floor avoids dividing by zero, so silence stays silent. A peak of 2 with pico 0.8 gives
    // a scale of 0.4.
    const float escala = pico / std::max(0.0001f, maior);
    for (float& s : d) s *= escala;
    return d;
}

Asset<SoundClip> SonsDoDrone::Criar(std::string nome, std::vector<float> dados) {
    // Cached by the caller for the program's life, so it is never unloaded.
    return SoundClip::fromSamples(std::move(nome), std::move(dados), 1, Taxa);
}

Asset<SoundClip> SonsDoDrone::Rotores() {
    // Asks for Costura extra samples because Costurar drops that many from the start.
    return Guardado(s_Rotores, "Drone - rotores", 0.8f,
                    [] { return Costurar(SinalDosRotores(k_Loop + Costura), k_Loop); });
}

Asset<SoundClip> SonsDoDrone::Batida() {
    return Guardado(s_Batida, "Drone - batida", 0.95f, AmostrasDaBatida);
}

Asset<SoundClip> SonsDoDrone::Chiado() {
    return Guardado(s_Chiado, "Drone - chiado", 0.6f, [] { return Costurar(SinalDoChiado(k_Loop + Costura), k_Loop); });
}

Asset<SoundClip> SonsDoDrone::Chave() {
    return Guardado(s_Chave, "Drone - chave", 0.7f, AmostrasDaChave);
}

// fazer is a plain function pointer, so a lambda passed here can't capture anything. It runs only
// while the slot is empty.
Asset<SoundClip> SonsDoDrone::Guardado(Static<Asset<SoundClip>>& clip, std::string_view nome, float pico,
                                       std::vector<float> (*fazer)()) {
    if (!*clip) {
        std::vector<float> d = fazer();
        clip = Criar(std::string(nome), std::move(Normalizar(d, pico)));
    }
    return *clip;
}

} // namespace KelsaDrone
