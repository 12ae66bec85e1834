#pragma once

#include <cstdint>

namespace engine {

/// The allocator keeps what the program frees for later, in pages the system still counts as ours.
class Heap {
public:
    /// Hands those pages back. Worth it after a load or a purge, which free hundreds of megabytes in scattered blocks;
    /// it takes a few milliseconds, so not every frame.
    static void trim();
    /// Counts bytes freed in large blocks, for `trimIfWorthIt`. Any thread.
    static void noteFreed(int64_t bytes);
    /// Trims once the bytes noted add up to enough to matter.
    static void trimIfWorthIt();
};

} // namespace engine
