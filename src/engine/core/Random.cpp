/*
 * Keeps the one generator that callers share, starting from seed 1.
 */
#include "engine/core/Random.h"

#include "engine/core/Static.h"

namespace engine::Random {

Rng& generator() {
    static Static<Rng> shared{Rng(1)};
    return shared;
}

} // namespace engine::Random
