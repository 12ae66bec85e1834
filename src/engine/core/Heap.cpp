#include "engine/core/Heap.h"

#include <algorithm>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

/// One pool for the main thread and one the workers share: enough that they rarely wait on each other's locks.
constexpr int kPools = 2;

/// About what a dozen pictures of the town's free, well under what a load frees.
constexpr int64_t kWorthTrimming = 32 << 20;

/// Small blocks freed after a trim leave whole pages free as well: when the pools' free bytes have grown by this much
/// over the least they held since the last trim, those pages are handed back too.
constexpr size_t kFreeWorthTrimming = 8 << 20;
/// Counting the free bytes walks the pools' lists, so it is done only so often.
constexpr int kFramesBetweenCounts = 30;

std::atomic<int64_t> g_freedSinceTrim = 0;
std::atomic<bool> g_trimAsked = false;
size_t g_leastFree = 0;
int g_framesToCount = 0;

size_t freeInPools() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

} // namespace

void Heap::trim() {
    g_freedSinceTrim = 0;
    g_trimAsked = false;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    g_leastFree = freeInPools();
}

void Heap::limitPools() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kPools);
#endif
}

void Heap::returnLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the line by hand also stops the allocator moving it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

void Heap::trimSoon() {
    g_trimAsked = true;
}

void Heap::noteFreed(int64_t bytes) {
    g_freedSinceTrim += bytes;
}

void Heap::trimIfWorthIt() {
    if (g_freedSinceTrim >= kWorthTrimming || g_trimAsked) return trim();
    if (--g_framesToCount > 0) return;
    g_framesToCount = kFramesBetweenCounts;
    const size_t free = freeInPools();
    g_leastFree = std::min(g_leastFree, free);
    if (free >= g_leastFree + kFreeWorthTrimming) trim();
}

} // namespace engine
