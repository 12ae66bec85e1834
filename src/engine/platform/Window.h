#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/math/Vec.h"

#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

/// The screen. Its size is known, and can be changed, with no window open.
namespace engine::Window {

/// Opens the real window with an OpenGL ES 3 context; on failure, says why in one line.
std::optional<std::string> open(const std::string& title);
void close();
/// A real window is open.
bool isOpen();
/// Makes an OpenGL ES 3 context current: the window's, else a hidden one that needs no display (draw into
/// textures with that one). It outlives resets. False, with an error logged once, when there is none to be had.
bool ensureContext();

/// In pixels.
int width();
int height();
inline Vec2 size() {
    return {width(), height()};
}
/// For the driver and tests; a real window follows its user.
void setSize(int width, int height);
extern Static<Event<>> resized;

/// Takes the system's events: handles size, focus, pause and quit, and passes all of them to systemEvent. With no
/// window open, passes on only the gamepads' events.
void pumpEvents();
extern Static<Event<const SDL_Event&>> systemEvent;
void setVerticalSync(bool enabled);
/// As last set, with or without a real window.
bool verticalSync();
void present();
/// Null when no real window is open.
SDL_Window* handle();

} // namespace engine::Window
