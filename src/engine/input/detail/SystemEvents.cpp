/*
 * Translates SDL's events into changes of `Devices::incoming`, with y turned upwards and pad axes
 * scaled to -1..1. `handleSystemEvent` picks the handler by event type, and nothing reaches the
 * game's polled state until the next `publish`. Open gamepads share one `realPad`, so their state
 * is merged and not kept for each pad. `readPadsAgain` asks the open pads what they hold and feeds
 * the answers through the same handlers as events.
 */
#include "engine/core/Log.h"
#include "engine/input/detail/Devices.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine::input {
namespace {

constexpr float kAxisRange = 32767;

/// From a fraction of the window, measured from its top-left corner.
Vec2 toScreen(float across, float down) {
    // In a window of 800 by 600, a quarter across and a quarter down is (200, 450).
    return {across * float(Window::width()), (1 - down) * float(Window::height())};
}

Vec2 mouseToScreen(int x, int y) {
    return {float(x), float(Window::height() - y)};
}

std::optional<MouseButton> mouseButton(int systemButton) {
    switch (systemButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

void onKey(const SDL_KeyboardEvent& event) {
    const Key key = keyAtScancode(event.keysym.scancode);
    // Keys that `Key` has no entry for are dropped here.
    if (key == Key::None) return;
    ButtonState& state = devices().incoming.keys[key];
    // A repeat counts only while the key is held in `incoming`. After `releaseAll` a key that is
    // physically still down goes on repeating, and those repeats must not bring it back.
    if (event.repeat)
        state.repeated = state.held;
    else
        state.set(event.type == SDL_KEYDOWN);
}

// The system also reports fingers as a mouse and the mouse as a finger; each must count once.

void onMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    Devices& all = devices();
    all.mouseUsed = true;
    // Added up, as several motions may arrive between two frames; y is negated because SDL counts
    // it downwards.
    all.incoming.mouseMovement += Vec2{float(event.xrel), float(-event.yrel)};
    if (!all.mouseLocked) all.incoming.mousePosition = mouseToScreen(event.x, event.y);
}

void onMouseButton(const SDL_MouseButtonEvent& event) {
    const auto button = mouseButton(event.button);
    // A button that `MouseButton` lacks is ignored entirely and does not mark the mouse as used.
    if (event.which == SDL_TOUCH_MOUSEID || !button) return;
    Devices& all = devices();
    all.mouseUsed = true;
    // The click carries its own position, so it lands in the right place even when no motion came
    // before it.
    if (!all.mouseLocked) all.incoming.mousePosition = mouseToScreen(event.x, event.y);
    all.incoming.mouseButtons[*button].set(event.type == SDL_MOUSEBUTTONDOWN);
}

void onFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 position = toScreen(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        devices().landFinger(event.fingerId, position);
    } else if (Contact* contact = devices().findContact(event.fingerId)) {
        // A contact that `releaseAll` cancelled is no longer found, so the later motion and lift
        // of that finger are ignored.
        contact->position = position;
        // Lifting only marks the contact. `publishTouches` removes it once the game has been shown
        // the end.
        contact->lifted = event.type == SDL_FINGERUP;
    }
}

void onPadButton(const SDL_ControllerButtonEvent& event) {
    if (const auto button = padButtonAt(event.button))
        devices().setPadButton(devices().incoming.realPad, *button, event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
}

void onPadAxis(const SDL_ControllerAxisEvent& event) {
    PadAxes& pad = devices().incoming.realPad;
    // The lowest raw value, -32768, divided by 32767 is slightly below -1, hence the limit.
    const float value = std::max(-1.0f, event.value / kAxisRange);
    switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.sticks[0].x = value; break;
    // SDL's stick y is positive downwards, the game's upwards.
    case SDL_CONTROLLER_AXIS_LEFTY: pad.sticks[0].y = -value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.sticks[1].x = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.sticks[1].y = -value; break;
    // Triggers arrive as axes but go through `setPadButton`, which keeps the exact travel and also
    // makes them a button that is down from half way.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: devices().setPadButton(pad, PadButton::LeftTrigger, value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: devices().setPadButton(pad, PadButton::RightTrigger, value); break;
    default: break;
    }
}

void onPadRemoved(SDL_JoystickID id) {
    // This event carries an instance id, unlike the added event, which carries a device index. A
    // pad that was never opened gives null and must not lower the count.
    SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(id);
    if (!gamepad) return;
    SDL_GameControllerClose(gamepad);
    Devices& all = devices();
    --all.gamepads;
    // The shared state does not tell which pad held what, so all of it is cleared. The buttons go
    // through `setPadButton` so that their releases are marked and `fedPad` still counts.
    all.incoming.realPad.sticks = {};
    for (int button = 0; button < int(PadButton::Count); ++button)
        all.setPadButton(all.incoming.realPad, PadButton(button), 0);
    // What the pads still plugged in hold is theirs.
    readPadsAgain();
}

} // namespace

// Places follow the lettering where A is at the bottom and Y at the top. `SimulatedInput::pad`
// also walks this mapping, to find a button's number by its name.
std::optional<PadButton> padButtonAt(int systemButton) {
    switch (systemButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Select;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
    }
}

void startDevices() {
    if (!Window::isOpen()) return;
    Keyboard::setTyping(false);
    // No pad is opened here: SDL reports each one already plugged in with an added event, and
    // `handleSystemEvent` opens it then. A failure costs only the gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::warning("Gamepads cannot be used: {}", SDL_GetError());
}

void readPadsAgain() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // Finds only pads that have been opened; others give null and are passed over.
        SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        if (!gamepad) continue;
        for (Uint8 axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
            onPadAxis({.axis = axis, .value = SDL_GameControllerGetAxis(gamepad, SDL_GameControllerAxis(axis))});
        for (Uint8 button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            // Only buttons that are down are passed on, so that an idle pad does not let go of
            // what another one holds.
            if (SDL_GameControllerGetButton(gamepad, SDL_GameControllerButton(button)))
                onPadButton({.type = SDL_CONTROLLERBUTTONDOWN, .button = button});
        }
    }
}

void handleSystemEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: onKey(event.key); break;
    // Appended, as one frame may bring several pieces of text.
    case SDL_TEXTINPUT: devices().incoming.typedText += event.text.text; break;
    case SDL_MOUSEMOTION: onMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: onMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: devices().incoming.wheel += Vec2{float(event.wheel.x), float(event.wheel.y)}; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: onFinger(event.tfinger); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: onPadButton(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: onPadAxis(event.caxis); break;
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here. When opening fails the pad is not counted, which keeps
        // `gamepads` in step with the removals in `onPadRemoved`.
        if (!SDL_GameControllerOpen(event.cdevice.which)) break;
        ++devices().gamepads;
        // Nothing is told of what it held before it was opened.
        readPadsAgain();
        break;
    case SDL_CONTROLLERDEVICEREMOVED: onPadRemoved(event.cdevice.which); break;
    default: break;
    }
}

} // namespace engine::input
