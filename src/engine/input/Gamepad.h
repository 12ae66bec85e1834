#pragma once

#include "engine/math/Vec.h"

namespace engine {

// clang-format off
enum class PadButton {
    South, East, West, North, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    LeftStickPress, RightStickPress, Start, Select, Up, Down, Left, Right,
    Count
};
// clang-format on

/// Every real gamepad and the virtual one that on-screen controls feed, read as one.
class Gamepad {
public:
    /// Whether a real gamepad is plugged in; how many are.
    static bool connected();
    static int count();
    /// A real gamepad is plugged in and was the last device that the player pressed or pushed; a key, a mouse button
    /// or a finger hands it back. Prompts name the pad's buttons while it holds.
    static bool inUse();

    /// At most 1 long, y up, dead zone removed.
    static Vec2 leftStick();
    static Vec2 rightStick();

    /// 0..1; only the triggers have values in between.
    static float value(PadButton button);
    static bool held(PadButton button);
    static bool pressed(PadButton button);
    static bool released(PadButton button);
};

} // namespace engine
