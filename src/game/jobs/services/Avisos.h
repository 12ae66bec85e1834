#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// Carries the jobs' notices and offers to the phone.
class Avisos {
public:
    static inline Static<Event<const std::string&>> AoAvisar;
    /// A job has just been offered to the player.
    static inline Static<Event<>> AoOferecer;

    static void Publicar(const std::string& frase) {
        if (!frase.empty()) AoAvisar.raise(frase);
    }
    static void Oferecer() { AoOferecer.raiseUnguarded(); }

    static void NoBoot() {
        AoAvisar.clear();
        AoOferecer.clear();
    }
};

} // namespace KelsaTrabalhos
