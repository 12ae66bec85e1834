#include "engine/input/SimulatedInput.h"

#include "engine/input/detail/Devices.h"
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine::SimulatedInput {
namespace {

struct PadAxis {
    std::string_view name;
    SDL_GameControllerAxis axis;
    float sign;
};

constexpr PadAxis kPadAxes[] = {
    {"leftStick/x", SDL_CONTROLLER_AXIS_LEFTX, 1},       {"leftStick/y", SDL_CONTROLLER_AXIS_LEFTY, -1},
    {"rightStick/x", SDL_CONTROLLER_AXIS_RIGHTX, 1},     {"rightStick/y", SDL_CONTROLLER_AXIS_RIGHTY, -1},
    {"leftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}, {"rightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
};

void send(const SDL_Event& event) {
    Window::systemEvent.raise(event);
}

/// Where the system would say the mouse is.
Vec2i windowPoint(Vec2 position) {
    return {math::roundToInt(position.x), Window::height() - math::roundToInt(position.y)};
}

void finger(Uint32 type, int id, Vec2 position) {
    const Vec2 fraction = position / Window::size();
    send({.tfinger = {.type = type, .touchId = 1, .fingerId = id, .x = fraction.x, .y = 1 - fraction.y}});
}

} // namespace

void key(Key key, bool down) {
    const auto scancode = SDL_Scancode(input::scancodeOf(key));
    send({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP, .keysym = {.scancode = scancode}}});
}

void type(std::string_view text) {
    while (!text.empty()) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        text.remove_prefix(text.copy(event.text.text, sizeof(event.text.text) - 1));
        send(event);
    }
}

void moveMouse(Vec2 position) {
    moveMouse(position, Mouse::used() ? input::devices().incoming.mousePosition : position);
}

void moveMouse(Vec2 position, Vec2 from) {
    const Vec2i to = windowPoint(position), start = windowPoint(from);
    send({.motion = {.type = SDL_MOUSEMOTION, .x = to.x, .y = to.y, .xrel = to.x - start.x, .yrel = to.y - start.y}});
}

void mouseButton(MouseButton button, bool down) {
    constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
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
        const auto travel = Sint16(math::clamp(value * axis.sign, -1, 1) * SDL_JOYSTICK_AXIS_MAX);
        send({.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = Uint8(axis.axis), .value = travel}});
        return true;
    }
    for (Uint8 code = 0; code < SDL_CONTROLLER_BUTTON_MAX; ++code) {
        const auto button = input::padButtonAt(code);
        if (!button || !input::sameIgnoringCase(input::padButtonName(*button), control)) continue;
        const Uint32 type = value >= input::kPressPoint ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        send({.cbutton = {.type = type, .button = code}});
        return true;
    }
    return false;
}

} // namespace engine::SimulatedInput
