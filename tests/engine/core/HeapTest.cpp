#include "engine/core/Heap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

// Under the address sanitizer another allocator serves every block.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

double residentMegabytes() {
    double total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// First, while the pool has no free pages to serve these from. Once a bigger block has been freed, the allocator left
// to itself carves them from its pool, where the small blocks between them keep their pages after they are freed.
TEST(HeapTest, LargeBlocksGiveTheirPagesBackWhenFreedAfterABiggerOneWas) {
    engine::Heap::returnLargeBlocks();
    void* volatile bigger = std::malloc(8 << 20);
    std::memset(bigger, 1, 8 << 20);
    std::free(bigger);
    std::vector<void*> large(16), small(16);
    const double before = residentMegabytes();
    for (size_t i = 0; i < large.size(); ++i) {
        std::memset(large[i] = std::malloc(1 << 20), 1, 1 << 20);
        std::memset(small[i] = std::malloc(100), 1, 100);
    }
    for (void* block : large) std::free(block);
    EXPECT_LT(residentMegabytes(), before + 4);
    for (void* block : small) std::free(block);
}

// Small blocks never reach the count of bytes noted freed, and the allocator hands back only the top of its pool.
TEST(HeapTest, PagesLeftFreeBySmallBlocksGoBackOnceTheyAddUp) {
    engine::Heap::trim();
    std::vector<void*> blocks(4000);
    for (void*& block : blocks) std::memset(block = std::malloc(8000), 1, 8000);
    // The last one keeps the others off the pool's top, which the allocator hands back by itself.
    const double held = residentMegabytes();
    for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
    EXPECT_GT(residentMegabytes(), held - 4);
    for (int frame = 0; frame < 31; ++frame) engine::Heap::trimIfWorthIt();
    EXPECT_LT(residentMegabytes(), held - 24);
    std::free(blocks.back());
}

// Blocks served again from free pages that a trim handed back take those pages once more, and leave the count of free
// bytes where it was when they are freed: only a trim asked for gives them back.
TEST(HeapTest, PagesTakenAgainAfterATrimGoBackWhenATrimIsAsked) {
    std::vector<void*> blocks(4000);
    const auto fill = [&] {
        for (size_t i = 0; i + 1 < blocks.size(); ++i) std::memset(blocks[i] = std::malloc(8000), 1, 8000);
    };
    const auto empty = [&] {
        for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
    };
    fill();
    std::memset(blocks.back() = std::malloc(8000), 1, 8000);
    empty();
    engine::Heap::trim();
    const double trimmed = residentMegabytes();
    fill();
    empty();
    for (int frame = 0; frame < 31; ++frame) engine::Heap::trimIfWorthIt();
    EXPECT_GT(residentMegabytes(), trimmed + 24);
    engine::Heap::trimSoon();
    engine::Heap::trimIfWorthIt();
    EXPECT_LT(residentMegabytes(), trimmed + 4);
    std::free(blocks.back());
}

} // namespace
#endif
