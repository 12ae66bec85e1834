#pragma once

#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Still, Ended, Cancelled };

/// One finger in one frame. Every finger is seen to begin in one frame and to finish in a later one.
struct Touch {
    int finger = 0; ///< The lowest number from 0 that was free when it landed.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; ///< Pixels from the screen's bottom-left corner.
    Vec2 movement; ///< Pixels since the last frame.

    bool finished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

} // namespace engine
