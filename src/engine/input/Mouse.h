#pragma once

#include "engine/math/Vec.h"

namespace engine {

enum class MouseButton { Left, Right, Middle, Count };

/// The mouse as it was at the start of this frame. Fingers never move it.
class Mouse {
public:
    /// Always on a desktop; on a phone, once a mouse has been used.
    static bool present();
    /// Whether it has moved or been clicked yet; until then its position means nothing.
    static bool used();
    /// Pixels from the screen's bottom-left corner.
    static Vec2 position();
    /// Pixels moved this frame, y up, also while locked.
    static Vec2 movement();
    /// Wheel notches this frame; y is positive away from the player.
    static Vec2 wheel();

    static bool held(MouseButton button);
    static bool pressed(MouseButton button);
    static bool released(MouseButton button);

    /// A locked pointer stays in place, only reports movement and never touches the interface.
    static bool locked();
    static void setLocked(bool locked);
    static bool visible();
    static void setVisible(bool visible);
};

} // namespace engine
