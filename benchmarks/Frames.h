#pragma once

#include <fstream>

#include <malloc.h>

#include <unistd.h>

#include "engine/core/Jobs.h"
#include "engine/scene/Loop.h"

// What the game-level benchmarks share: stepping the assembled game as the driver does, and reading its memory.
namespace bench {

inline constexpr double kFrame = 1.0 / 60;

/// Whole frames at 60 a second, each after the worker tasks the last one started.
inline void frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Jobs::waitForAll();
        engine::Loop::frame(kFrame);
    }
}

inline double residentMegabytes() {
    long totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return double(residentPages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// What the allocator has handed out and not had back, which falls when something is let go, as the resident
/// memory seldom does.
inline double heapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace bench
