#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// Carries the jobs' notices and offers to the phone.
class Avisos {
public:
    /// A notice and what it is about: a job's key for the news of its offer and its steps, else empty.
    static inline Static<Event<const std::string&, const std::string&>> AoAvisar;
    /// The news about that is no longer true; whatever of it waits to be shown is dropped.
    static inline Static<Event<const std::string&>> AoRetirar;
    /// A job has just been offered to the player.
    static inline Static<Event<>> AoOferecer;

    static void Publicar(const std::string& frase, const std::string& assunto = {}) {
        if (!frase.empty()) AoAvisar.raise(frase, assunto);
    }
    static void Retirar(const std::string& assunto) {
        if (!assunto.empty()) AoRetirar.raise(assunto);
    }
    static void Oferecer() { AoOferecer.raiseUnguarded(); }

    static void NoBoot() {
        AoAvisar.clear();
        AoRetirar.clear();
        AoOferecer.clear();
    }
};

} // namespace KelsaTrabalhos
