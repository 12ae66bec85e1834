#pragma once

#include <cstdint>

namespace engine {

/// What the streamed textures hold and want, in bytes of the graphics chip. Pictures that have not been drawn yet
/// hold nothing there and count for nothing.
struct StreamingCounts {
    int textures = 0;    ///< Streamed textures on the chip.
    int64_t current = 0; ///< Their levels on the chip now.
    int64_t desired = 0; ///< Their levels at the sizes on screen that views asked for, whatever the budget.
    int64_t target = 0;  ///< What the budget lets them have, which the streamer is heading for.
    int64_t fixed = 0;   ///< Pictures that do not stream; render textures are left out.
    int64_t offChip = 0; ///< The squeezed copies of their levels, every one, beside the chip.
    int pending = 0;     ///< Textures whose levels are not yet their target, waiting for a worker or the chip.
    int loading = 0;     ///< Textures whose finer levels a worker is unpacking; never counted as pending too.
};

/// Keeps each streamed texture's levels on the chip to those that its size on screen asks for, and drops the finest
/// levels of the largest ones while the pictures would take more than the budget. The levels not on the chip wait
/// squeezed beside it; a finer level comes back within a few frames of being wanted. Textures stream when made with
/// `TextureOptions::streamed`; the current quality level holds whether streaming is on, the budget and how many levels
/// the budget may take from a texture.
class TextureStreaming {
public:
    /// Off, every streamed texture keeps all of its levels down from the quality level's mip limit.
    static bool active();
    static void setActive(bool active);
    /// Megabytes of the chip for the streamed textures and the fixed ones together.
    static float budgetMb();
    static void setBudgetMb(float megabytes);
    /// Levels that the budget may take from a texture beyond what its size on screen asks for.
    static int maxReduction();
    static void setMaxReduction(int levels);

    /// As of the last frame drawn.
    static StreamingCounts counts();
};

} // namespace engine
