#pragma once

#include "engine/Prelude.h"

namespace engine {
class Font;
class SoundClip;
} // namespace engine

namespace KelsaTrabalhos {

/// What the job-completion screen looks and sounds like.
class RecursosDaConclusao : public Resource {
public:
    static constexpr const char* Caminho = "RecursosDaConclusao";

    Asset<SoundClip> m_Musica;
    Asset<Font> m_Fonte;

    /// Null, after one warning, when missing.
    static Asset<SoundClip> Musica();
    /// Also the display font of many other screens.
    static Asset<Font> Fonte();
};

} // namespace KelsaTrabalhos
