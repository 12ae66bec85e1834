#pragma once

#include <cstdint>

namespace engine {

/// The allocator keeps what the program frees for later, in pages the system still counts as ours.
class Heap {
public:
    /// Hands those pages back. Worth it after a load or a purge, which free hundreds of megabytes in scattered blocks;
    /// it takes a few milliseconds, so not every frame.
    static void trim();
    /// Keeps the allocator to a couple of pools. By default it gives each worker thread its own, and each keeps the
    /// pages its thread freed, so memory creeps up with every scene change. Call before any thread starts.
    static void limitPools();
    /// Gives every block of `kLargeBlock` bytes or more pages of its own, handed back the moment it is freed. By
    /// default the allocator raises that line to the largest block freed so far, so that after a load the big
    /// vertex and picture arrays land among small blocks and pin their pages, more or fewer as the threads happen to
    /// run: resident memory then scatters by tens of megabytes between runs and between one scene change and the next.
    static void returnLargeBlocks();
    static constexpr int kLargeBlock = 128 << 10;
    /// Counts bytes freed in large blocks, for `trimIfWorthIt`. Any thread.
    static void noteFreed(int64_t bytes);
    /// Trims once the bytes noted add up to enough to matter, or once the pools hold some megabytes more free than
    /// they did since the last trim. Once a frame, on the main thread.
    static void trimIfWorthIt();
    /// Asks `trimIfWorthIt` to trim at its next call. Any thread: for a worker done with a large passing job, whose
    /// blocks took pages that a trim had handed back and that stay ours, free, until the next trim.
    static void trimSoon();
};

} // namespace engine
