/*
 * Answers polled questions about gamepads from the current device snapshot, merging the real pad
 * with the fed one. For a stick the longer of the two pushes wins whole, and only then is the dead
 * zone removed.
 */
#include "engine/input/Gamepad.h"

#include "engine/input/detail/Devices.h"

#include <algorithm>

namespace engine {
namespace {

using input::devices;

constexpr float kStickDeadBelow = 0.125f;
constexpr float kStickFullAbove = 0.925f;

Vec2 stick(int side) {
    const Vec2 real = devices().current.realPad.sticks[side];
    const Vec2 fed = devices().current.fedPad.sticks[side];
    return input::stretchLength(real.length() > fed.length() ? real : fed, kStickDeadBelow, kStickFullAbove);
}

} // namespace

// Keeps the direction and maps the length to 0..1. With 0.125 and 0.925, a length of 0.525 becomes
// 0.4 / 0.8 = 0.5. `fullAbove` must exceed `deadBelow`.
Vec2 input::stretchLength(Vec2 value, float deadBelow, float fullAbove) {
    const float length = value.length();
    if (length <= deadBelow) return {};
    return value * (std::min(1.0f, (length - deadBelow) / (fullAbove - deadBelow)) / length);
}

bool Gamepad::connected() {
    return devices().gamepads > 0;
}

bool Gamepad::inUse() {
    return devices().padInUse;
}

int Gamepad::count() {
    return devices().gamepads;
}

Vec2 Gamepad::leftStick() {
    return stick(0);
}

Vec2 Gamepad::rightStick() {
    return stick(1);
}

float Gamepad::value(PadButton button) {
    // A tap that began and ended within one frame is pressed but no longer held, so it counts as
    // fully pushed.
    if (pressed(button) && !held(button)) return 1;
    return std::max(devices().current.realPad.buttons[button], devices().current.fedPad.buttons[button]);
}

bool Gamepad::held(PadButton button) {
    return devices().current.padButtons[button].held;
}

bool Gamepad::pressed(PadButton button) {
    return devices().current.padButtons[button].pressed;
}

bool Gamepad::released(PadButton button) {
    return devices().current.padButtons[button].released;
}

} // namespace engine
