#pragma once

#include "engine/Prelude.h"

#include <string>

namespace engine {
class SoundClip;
}

namespace KelsaMissaoMotoca {

class GestosDeConversa;

/// One speaker of a mission cut-scene; the caller builds it.
struct Falante {
    std::string Nome;
    Color Cor = Color(1, 1, 1, 1);
    /// Pitch factor of the typing beeps.
    float Tom = 1;
    /// Switched to talking while the line is revealed.
    Ref<GestosDeConversa> Gestos;
    /// Played when the line has no voice clip.
    Asset<SoundClip> Reacao;
    float Volume = 1;

    Falante() = default;
    Falante(std::string nome, Color cor, float tom, Ref<GestosDeConversa> gestos)
        : Nome(std::move(nome)), Cor(cor), Tom(tom), Gestos(gestos) {}
    Falante Com(Asset<SoundClip> reacao) const {
        Falante copia = *this;
        copia.Reacao = std::move(reacao);
        return copia;
    }
};

} // namespace KelsaMissaoMotoca
