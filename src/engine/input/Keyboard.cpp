/*
 * Answers key queries from the `current` snapshot, which `Devices::publish` replaces as a whole,
 * so callers in one frame see the same state except where `consume` has cleared a key.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/detail/Devices.h"

#include <SDL.h>

namespace engine {

using input::devices;

bool Keyboard::held(Key key) {
    return devices().current.keys[key].held;
}

bool Keyboard::pressed(Key key) {
    return devices().current.keys[key].pressed;
}

bool Keyboard::anyPressed() {
    return std::ranges::any_of(devices().current.keys, [](const auto& key) { return key.pressed; });
}

bool Keyboard::released(Key key) {
    return devices().current.keys[key].released;
}

bool Keyboard::repeated(Key key) {
    return pressed(key) || devices().current.keys[key].repeated;
}

void Keyboard::consume(Key key) {
    // `held` and `released` stay as they are, so code that follows the key being down still sees
    // it.
    devices().current.keys[key].pressed = false;
    devices().current.keys[key].repeated = false;
}

const std::string& Keyboard::typedText() {
    return devices().current.typedText;
}

void Keyboard::setTyping(bool typing) {
    // Without SDL's video subsystem the request is dropped, not kept for later.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (typing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace engine
