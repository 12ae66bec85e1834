#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"

#include <span>
#include <string_view>

namespace engine {

/// Polled input that belongs to no single device.
class Input {
public:
    /// Listens to the window and updates devices and actions at the start of every frame.
    static void install();

    /// The fingers on the screen, oldest first.
    static std::span<const Touch> touches();

    /// Whether any key, mouse button or gamepad button is down; went down this frame.
    static bool anyHeld();
    static bool anyPressed();

    /// "Horizontal" and "Vertical": -1..1 from W, A, S, D, the arrows (eased) and the left stick. "Mouse X" and
    /// "Mouse Y": a tenth of the pixels moved. "Mouse ScrollWheel": a tenth of the notches. Any other name reads 0.
    static float axis(std::string_view name);
    /// The same without easing.
    static float rawAxis(std::string_view name);

    /// Lets go of every key and button and cancels every finger from the next frame on, as losing focus does.
    static void releaseAll();
    /// Whether this frame's releases come from `releaseAll` rather than from the player.
    static bool interrupted();
};

} // namespace engine
