#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
}

namespace KelsaSom {

enum class CategoriaDeSom {
    Efeitos = 0,
    Interface = 1, ///< Follows the effects level, but keeps playing in the pause and never echoes.
    Ambiente = 2,
};

/// How the game plays a sound: by its key in the sound library. A key without an entry is silent.
class Som {
public:
    /// Registers the start-up hooks of the library, the sound system and the interface sounds.
    static void Instalar();

    /// Heard the same from anywhere.
    static void Tocar(std::string_view chave, CategoriaDeSom categoria = CategoriaDeSom::Interface, float volume = 1);
    /// Heard from `onde`, fading over `alcance` metres.
    static void TocarEm(std::string_view chave, Vec3 onde, float volume = 1, float alcance = 30,
                        CategoriaDeSom categoria = CategoriaDeSom::Efeitos);
    /// An effect at the player's hands.
    static void NoJogador(std::string_view chave, float volume = 1);

    /// For callers with a source of their own: one of the key's clips, or null, and the entry's volume, else 1.
    static Asset<SoundClip> Clipe(std::string_view chave, float& volume);
    /// What those callers multiply their volume by.
    static float Fator(CategoriaDeSom categoria);
};

} // namespace KelsaSom
