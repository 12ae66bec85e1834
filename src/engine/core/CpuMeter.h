#pragma once

#include <cstdint>

namespace engine {

/// What measuring a piece of work by hand needs: a steady counter that runs on even on the virtual clock, and the bytes
/// the calling thread has asked of operator new.
class CpuMeter {
public:
    static int64_t ticks();
    /// Ticks a second.
    static int64_t frequency();
    /// Counted only in the programs that replace operator new to count (the driver, the tests and the benchmarks);
    /// 0 elsewhere.
    static uint64_t allocatedBytes() { return t_allocatedBytes; }

    static constinit inline thread_local uint64_t t_allocatedBytes = 0;
};

} // namespace engine
