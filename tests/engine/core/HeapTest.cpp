#include "engine/core/Heap.h"

#include <cstdlib>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

void* volatile g_kept = nullptr;

size_t ownPages() {
    return mallinfo2().hblkhd;
}

// Left to itself, the allocator would keep anything smaller than the largest block freed so far in its pools.
TEST(HeapTest, ALargeBlockKeepsPagesOfItsOwnAfterALargerOneIsFreed) {
    engine::Heap::separateLargeBlocks();
    g_kept = std::malloc(24 << 20);
    std::free(g_kept);
    const size_t before = ownPages();
    g_kept = std::malloc(3 << 20);
    EXPECT_GE(ownPages(), before + (3 << 20));
    std::free(g_kept);
    EXPECT_EQ(ownPages(), before);
}

} // namespace
#endif
