#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

#include <string>
#include <vector>

namespace KelsaDrone {

/// The drone's four sounds, synthesized on first use and kept: the rotor hum and the radio hiss loop, the crash and
/// the key chime play once.
class SonsDoDrone {
public:
    static constexpr int Taxa = 44100;
    /// The two loops' seam: their last 40 ms fade into what came before their first sample.
    static constexpr int Costura = 1764;

    static Asset<SoundClip> Rotores();
    static Asset<SoundClip> Batida();
    static Asset<SoundClip> Chiado();
    static Asset<SoundClip> Chave();

    /// A mono clip at the rate, kept from unloading.
    static Asset<SoundClip> Criar(std::string nome, std::vector<float> dados);
    /// Scales the samples so that the largest reaches the peak.
    static std::vector<float>& Normalizar(std::vector<float>& d, float pico);

    /// The raw signals, before seam and peak, as long as asked.
    static std::vector<float> SinalDosRotores(int amostras);
    static std::vector<float> SinalDoChiado(int amostras);
    /// A loop of `amostras` samples out of a signal `Costura` samples longer: its last ones fade into a copy of the
    /// signal's first, and the clip starts right after those, so that playback from sample 0 runs on unbroken.
    static std::vector<float> Costurar(const std::vector<float>& sinal, int amostras);

private:
    static Asset<SoundClip> Guardado(Static<Asset<SoundClip>>& clip, std::string_view nome, float pico,
                                     std::vector<float> (*fazer)());

    static inline Static<Asset<SoundClip>> s_Rotores;
    static inline Static<Asset<SoundClip>> s_Batida;
    static inline Static<Asset<SoundClip>> s_Chiado;
    static inline Static<Asset<SoundClip>> s_Chave;
};

} // namespace KelsaDrone
