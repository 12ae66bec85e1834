/*
 * Builds SDL events by hand and raises them on `Window::systemEvent` instead of putting them in
 * SDL's queue. Positions are turned from a bottom-left origin to SDL's top-left one on the way.
 * Pads have two routes: with a virtual joystick attached, `pad` sets its state and leaves the
 * events to SDL; with none, it raises the controller event itself. Attached pads form a stack,
 * which `attachPad` pushes onto and `detachPad` pops.
 */
#include "engine/input/SimulatedInput.h"

#include "engine/input/detail/Devices.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <vector>

namespace engine::SimulatedInput {
namespace {

struct PadAxis {
    std::string_view name;
    SDL_GameControllerAxis axis;
    // SDL's stick y grows downwards, so -1 makes a positive value mean up, as it does in the game.
    float sign;
};

constexpr PadAxis kPadAxes[] = {
    {"leftStick/x", SDL_CONTROLLER_AXIS_LEFTX, 1},       {"leftStick/y", SDL_CONTROLLER_AXIS_LEFTY, -1},
    {"rightStick/x", SDL_CONTROLLER_AXIS_RIGHTX, 1},     {"rightStick/y", SDL_CONTROLLER_AXIS_RIGHTY, -1},
    {"leftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}, {"rightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
};

/// Ours, opened beside the game's own handles on them, oldest first; `pad` moves the newest.
std::vector<SDL_Joystick*> g_attachedPads;

SDL_Joystick* newestPad() {
    return g_attachedPads.empty() ? nullptr : g_attachedPads.back();
}

/// A trigger's whole travel spans the axis, from its lowest value at rest; a stick rests in the middle.
Sint16 attachedTravel(const PadAxis& axis, float value) {
    // Relies on SDL numbering the two triggers after the stick axes. A value of 0 gives -32768 and
    // 1 gives 32767.
    if (axis.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        return Sint16(math::lerp(float(SDL_JOYSTICK_AXIS_MIN), float(SDL_JOYSTICK_AXIS_MAX), math::clamp01(value)));
    // With y's sign of -1, a stick pushed fully up gives -32767.
    return Sint16(math::clamp(value * axis.sign, -1, 1) * SDL_JOYSTICK_AXIS_MAX);
}

void send(const SDL_Event& event) {
    Window::systemEvent.raise(event);
}

/// Where the system would say the mouse is.
Vec2i windowPoint(Vec2 position) {
    // The inverse of `mouseToScreen`: in a window 600 pixels high, y 100 becomes 500.
    return {math::roundToInt(position.x), Window::height() - math::roundToInt(position.y)};
}

void finger(Uint32 type, int id, Vec2 position) {
    // SDL gives fingers as fractions of the window, not pixels. The touch id must differ from
    // `SDL_MOUSE_TOUCHID`, whose events `onFinger` drops.
    const Vec2 fraction = position / Window::size();
    send({.tfinger = {.type = type, .touchId = 1, .fingerId = id, .x = fraction.x, .y = 1 - fraction.y}});
}

} // namespace

void key(Key key, bool down) {
    const auto scancode = SDL_Scancode(input::scancodeOf(key));
    // `repeat` stays zero, so a second down of a held key changes nothing: `ButtonState::set`
    // marks an edge only when the state changes.
    send({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP, .keysym = {.scancode = scancode}}});
}

void type(std::string_view text) {
    while (!text.empty()) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        // One byte is kept back for the terminating zero, which the initialised event already
        // holds. Longer text goes out in several events, and a character split between two is
        // whole again once `typedText` has joined them.
        text.remove_prefix(text.copy(event.text.text, sizeof(event.text.text) - 1));
        send(event);
    }
}

void moveMouse(Vec2 position) {
    // Starts from `incoming`, not `current`, so that several moves within one frame add up. Before
    // the mouse has been used there is no meaningful start, and the move reports no movement
    // instead of a jump.
    moveMouse(position, Mouse::used() ? input::devices().incoming.mousePosition : position);
}

void moveMouse(Vec2 position, Vec2 from) {
    // Both ends are rounded before they are subtracted, so that the movement matches the whole
    // pixels of the positions.
    const Vec2i to = windowPoint(position), start = windowPoint(from);
    send({.motion = {.type = SDL_MOUSEMOTION, .x = to.x, .y = to.y, .xrel = to.x - start.x, .yrel = to.y - start.y}});
}

void mouseButton(MouseButton button, bool down) {
    // In the order of `MouseButton`, whose value is the index.
    constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // Taken from `incoming`, so that a click sent right after a move, in the same frame, lands at
    // the new place.
    const Vec2i at = windowPoint(input::devices().incoming.mousePosition);
    send({.button = {.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                     .button = kButtons[int(button)],
                     .x = at.x,
                     .y = at.y}});
}

void turnWheel(int notches) {
    send({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}});
}

void fingerDown(int id, Vec2 position) {
    finger(SDL_FINGERDOWN, id, position);
}

void fingerMove(int id, Vec2 position) {
    finger(SDL_FINGERMOTION, id, position);
}

void fingerUp(int id, Vec2 position) {
    finger(SDL_FINGERUP, id, position);
}

bool pad(std::string_view control, float value) {
    for (const PadAxis& axis : kPadAxes) {
        if (!input::sameIgnoringCase(axis.name, control)) continue;
        if (SDL_Joystick* attached = newestPad()) {
            // Only sets the joystick's state; the event follows when SDL next updates its
            // joysticks.
            SDL_JoystickSetVirtualAxis(attached, axis.axis, attachedTravel(axis, value));
            return true;
        }
        // A controller event has another scale than the joystick beneath it: a trigger rests at 0
        // here, not at -32768, and full travel of 32767 is read back by `onPadAxis` as 1.
        const auto travel = Sint16(math::clamp(value * axis.sign, -1, 1) * SDL_JOYSTICK_AXIS_MAX);
        send({.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = Uint8(axis.axis), .value = travel}});
        return true;
    }
    for (Uint8 code = 0; code < SDL_CONTROLLER_BUTTON_MAX; ++code) {
        // Looks the name up backwards through `padButtonAt`, so system buttons that the game has
        // no name for are passed over.
        const auto button = input::padButtonAt(code);
        if (!button || !input::sameIgnoringCase(input::padButtonName(*button), control)) continue;
        const bool down = value >= input::kPressPoint;
        if (SDL_Joystick* attached = newestPad()) {
            // Its mapping gives each of the pad's buttons the joystick button of the same number.
            SDL_JoystickSetVirtualButton(attached, code, down ? 1 : 0);
            return true;
        }
        send({.cbutton = {.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, .button = code}});
        return true;
    }
    return false;
}

std::optional<std::string> attachPad() {
    // A hidden window never has the focus without which the system holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Keeps SDL from taking over the process's interrupt and terminate signals. It has to be set
    // before the subsystem starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return std::string(SDL_GetError());

    // The buttons from A to the D-pad's right, numbered without gaps from 0, so the last number
    // plus one is their count.
    constexpr int kButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = kButtons;
    // From these the system makes the pad's mapping: every button and axis in the order of its own numbers.
    pad.button_mask = (1u << kButtons) - 1;
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    pad.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    if (index < 0) return std::string(SDL_GetError());
    SDL_Joystick* attached = SDL_JoystickOpen(index);
    if (!attached) {
        // Copied before detaching, as a further SDL call may replace the message. Detaching leaves
        // no half-made pad behind.
        std::string reason = SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        return reason;
    }
    // Otherwise the triggers would start half pulled.
    for (const PadAxis& axis : kPadAxes) SDL_JoystickSetVirtualAxis(attached, axis.axis, attachedTravel(axis, 0));
    g_attachedPads.push_back(attached);
    return std::nullopt;
}

bool detachPad() {
    SDL_Joystick* attached = newestPad();
    if (!attached) return false;
    g_attachedPads.pop_back();
    const SDL_JoystickID id = SDL_JoystickInstanceID(attached);
    // Detaching needs a device index, and indices shift as pads come and go, so the pad is found
    // by its instance id, which stays the same.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    SDL_JoystickClose(attached);
    return true;
}

int padsAttached() {
    return int(g_attachedPads.size());
}

} // namespace engine::SimulatedInput
