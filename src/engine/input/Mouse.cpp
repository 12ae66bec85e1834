/*
 * Reads position, movement, wheel and buttons from the frame's `current` snapshot, while use, lock
 * and visibility sit directly in `Devices` and change at once. Both setters skip a value that is
 * already set, and pass a new one to SDL only while its video subsystem runs.
 */
#include "engine/input/Mouse.h"

#include "engine/input/detail/Devices.h"
#include "engine/platform/Device.h"

#include <SDL.h>

namespace engine {

using input::devices;

bool Mouse::present() {
    return used() || !Device::current().isMobile();
}

bool Mouse::used() {
    return devices().mouseUsed;
}

Vec2 Mouse::position() {
    return devices().current.mousePosition;
}

Vec2 Mouse::movement() {
    return devices().current.mouseMovement;
}

Vec2 Mouse::wheel() {
    return devices().current.wheel;
}

bool Mouse::held(MouseButton button) {
    return devices().current.mouseButtons[button].held;
}

bool Mouse::pressed(MouseButton button) {
    return devices().current.mouseButtons[button].pressed;
}

bool Mouse::released(MouseButton button) {
    return devices().current.mouseButtons[button].released;
}

bool Mouse::locked() {
    return devices().mouseLocked;
}

void Mouse::setLocked(bool locked) {
    if (locked == devices().mouseLocked) return;
    // The event handlers read this flag too: while it is set they leave `mousePosition` alone, so
    // the position stays where the pointer was.
    devices().mouseLocked = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

bool Mouse::visible() {
    return devices().mouseVisible;
}

void Mouse::setVisible(bool visible) {
    if (visible == devices().mouseVisible) return;
    devices().mouseVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace engine
