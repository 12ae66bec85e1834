/*
 * Ties input to the window and the main loop, and answers questions that span several devices.
 * Once installed, a step in the input phase publishes the devices, then updates action sets, then
 * rebindings. The queries read the shared device state, so they hold steady answers only after
 * that step has run.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"
#include "engine/input/ActionSet.h"
#include "engine/input/Rebinding.h"
#include "engine/input/detail/Devices.h"
#include "engine/platform/Window.h"
#include "engine/scene/Loop.h"

#include <algorithm>

namespace engine {
namespace {

using input::ButtonState;
using input::devices;

constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;

void beginFrame() {
    // Actions read the current snapshot, so it has to be published before they update.
    devices().publish(Time::unscaledDelta());
    ActionSet::updateAll(Time::unscaledDelta());
    Rebinding::updateAll();
}

// The member pointer picks which flag of each button is tested, so one search serves both held and
// pressed.
bool anyButton(bool ButtonState::*state) {
    const input::Snapshot& now = devices().current;
    return std::ranges::any_of(now.keys, state) || std::ranges::any_of(now.mouseButtons, state) ||
           std::ranges::any_of(now.padButtons, state);
}

float readAxis(std::string_view name, Vec2 arrows) {
    // Compares size but keeps the sign; on a tie the second argument wins, so arrows at 1 and a
    // stick at -1 give -1.
    const auto furthest = [](float a, float b) { return std::abs(a) > std::abs(b) ? a : b; };
    if (name == "Horizontal") return furthest(arrows.x, Gamepad::leftStick().x);
    if (name == "Vertical") return furthest(arrows.y, Gamepad::leftStick().y);
    if (name == "Mouse X") return Mouse::movement().x * kAxisPerPixel;
    if (name == "Mouse Y") return Mouse::movement().y * kAxisPerPixel;
    if (name == "Mouse ScrollWheel") return Mouse::wheel().y * kAxisPerNotch;
    return 0;
}

} // namespace

void Input::install() {
    Window::systemEvent.add(&input::handleSystemEvent);
    Loop::focusChanged.add([](bool focused) {
        if (!focused) releaseAll();
        // A stick or trigger still held sends nothing more; keys held are told again by the system itself.
        else
            input::readPadsAgain();
    });
    Loop::pauseChanged.add([](bool paused) {
        if (paused)
            releaseAll();
        else
            input::readPadsAgain();
    });
    input::startDevices();
    Loop::add(Phase::Input, &beginFrame);
}

std::span<const Touch> Input::touches() {
    return devices().touches;
}

bool Input::anyHeld() {
    return anyButton(&ButtonState::held);
}

bool Input::anyPressed() {
    return anyButton(&ButtonState::pressed);
}

// Differs from `rawAxis` only in the arrows handed over; mouse axes read the same in both.
float Input::axis(std::string_view name) {
    return readAxis(name, devices().easedArrows);
}

float Input::rawAxis(std::string_view name) {
    return readAxis(name, devices().arrows());
}

void Input::releaseAll() {
    devices().releaseAll();
}

bool Input::interrupted() {
    return devices().current.interrupted;
}

} // namespace engine
