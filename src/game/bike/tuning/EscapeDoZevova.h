#pragma once

#include "engine/Prelude.h"

#include "engine/audio/SoundClip.h"

namespace KelsaZevova {

/// The module's exhaust, whose pops throw flames.
class EscapeDoZevova : public Behaviour {
public:
    void Estourar(Asset<SoundClip> clipe, float volume, float tom, float fogo, float atrasoDoFogo, float azul);
};

} // namespace KelsaZevova
