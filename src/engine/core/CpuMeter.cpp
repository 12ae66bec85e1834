/*
 * Reads the steady clock in nanoseconds, which is why the frequency is a fixed billion.
 */
#include "engine/core/CpuMeter.h"

#include <chrono>

namespace engine {

int64_t CpuMeter::ticks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t CpuMeter::frequency() {
    return 1'000'000'000;
}

} // namespace engine
