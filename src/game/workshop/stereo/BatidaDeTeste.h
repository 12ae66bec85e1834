#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace KelsaSomAutomotivo {

/// A short looping drum pattern, played by a stereo that has no songs and asks for it.
class BatidaDeTeste {
public:
    static constexpr int k_Taxa = 44100;
    static constexpr int k_Bpm = 128;
    static constexpr int k_Passos = 32;

    /// Made on first use.
    static Asset<SoundClip> Clip();
    static bool Eh(const Asset<SoundClip>& clipe);
    static void Zerar();
    /// The samples, made afresh.
    static std::vector<float> Gerar();
};

} // namespace KelsaSomAutomotivo
