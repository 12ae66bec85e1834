#pragma once

#include "Frames.h"
#include "allocations/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

// The two ways the game-level benchmarks measure a frame.
namespace bench {

/// Each iteration a whole frame, then `work(frame)` timed alone (manual time); the allocations it makes a frame go
/// in the counter `name`.
struct NothingBetween {
    void operator()() const {}
};

/// `between` runs after each frame, untimed.
template <class Work, class Between = NothingBetween>
void timeAfterEachFrame(benchmark::State& state, Work&& work, const char* name = "allocations", Between between = {}) {
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        frames(1);
        between();
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        work(count);
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters[name] = double(allocations) / double(std::max<int64_t>(count, 1));
}

/// Each iteration one whole frame, timed by the library; what the frames allocate goes in the counter `name`.
inline void wholeFrames(benchmark::State& state, const char* name = "allocations/frame") {
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        frames(1);
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters[name] = double(allocations) / double(std::max<int64_t>(count, 1));
}

} // namespace bench
