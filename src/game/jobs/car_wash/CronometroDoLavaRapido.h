#pragma once

#include "engine/Prelude.h"

#include <cstdint>

namespace KelsaLavaRapido {

/// Times every per-frame pass of the car wash while switched on; nothing in the game switches it on.
class CronometroDoLavaRapido {
public:
    static inline Static<bool> Ligado{false};
    static inline Static<int64_t> Ticks{0}; ///< Nanoseconds.
    /// Allocations made inside the passes, where a counter was given.
    static inline Static<int64_t> Bytes{0};
    /// Counts the calling thread's allocations; a benchmark gives it.
    static inline Static<uint64_t (*)()> ContadorDeAlocacoes{nullptr};

    /// 0 while off.
    static int64_t Comecar(int64_t& bytes);
    static void Parar(int64_t t0, int64_t b0);
    static void Zerar();
    static double Ms();
};

} // namespace KelsaLavaRapido
