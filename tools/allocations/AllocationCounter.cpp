/*
 * Replaces the global operator new and delete with malloc and free, counting calls per thread in
 * t_count and adding the bytes asked for to CpuMeter.
 */
#include "allocations/AllocationCounter.h"

#include "engine/core/CpuMeter.h"

#include <cstdlib>
#include <new>

namespace {

constinit thread_local uint64_t t_count = 0;

} // namespace

uint64_t allocationCount() {
    return t_count;
}

// The sanitizer brings its own operators, and checks more with them.
#ifndef __SANITIZE_ADDRESS__

void* operator new(std::size_t size) {
    ++t_count;
    engine::CpuMeter::t_allocatedBytes += size;
    // malloc(0) may return null, which would be thrown as a failure.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
