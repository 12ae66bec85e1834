#pragma once

#include "engine/math/Vec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class InputDevice { Keyboard, Mouse, Gamepad };
enum class ControlKind { Button, Axis, Vector };

/// One key, button, axis or stick, named by a path in any letter case: "<Keyboard>/w", "<Keyboard>/shift",
/// "<Mouse>/leftButton", "<Mouse>/delta", "<Mouse>/scroll/y", "<Gamepad>/buttonSouth", "<Gamepad>/leftStick",
/// "<Gamepad>/leftStick/x", "<Gamepad>/dpad/up".
class InputControl {
public:
    static std::optional<InputControl> find(std::string_view path);
    static std::span<const InputControl> all();

    const std::string& path() const;
    /// For the player's eyes: "Left Shift".
    const std::string& displayName() const;
    InputDevice device() const;
    ControlKind kind() const;

    /// Buttons and axes answer in x. A tap within one frame reads as held for that frame.
    Vec2 read() const;

    /// Drives the control from an on-screen widget, from the next frame until zero is fed. Works for gamepad buttons,
    /// whole sticks and "<Mouse>/delta" (which lasts one frame); whichever of real and fed is larger wins.
    void feed(Vec2 value) const;

    bool operator==(const InputControl&) const = default;

private:
    explicit InputControl(int index) : m_index(index) {}

    int m_index;
};

} // namespace engine
