/*
 * Keeps one SDL window and one OpenGL ES 3 context in file-level state, and answers for the
 * screen's size whether or not a window shows. `open` makes the visible window, while
 * `ensureContext` makes a hidden one when drawing is wanted without it; `g_visible` tells the two
 * apart, and sizes, events and swapping branch on it. System events come in through `pumpEvents`,
 * which steers the Loop and then raises `systemEvent`. A change of size, real or virtual, ends in
 * `resized`.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/scene/Loop.h"

#include <SDL.h>
#include <cstdlib>

namespace engine::Window {
namespace {

constexpr Vec2i kLargestStartSize{1600, 900};
constexpr Vec2i kSmallestSize{640, 360};

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_visible = false;
bool g_verticalSync = false;
// Remembers a failed try, so that `ensureContext` neither tries nor logs again.
bool g_hiddenContextFailed = false;
Vec2i g_windowSize;
Static<Vec2i> g_virtualSize{{2200, 1080}};

// The attributes come first because SDL reads them when it makes the window and the context. On
// failure nothing half-made stays behind.
std::optional<std::string> createWindow(const char* title, Vec2i size, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // A quality level that draws the scene straight into the screen needs its depth; the others draw into buffers of
    // their own, and what is drawn over them ignores depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    g_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags | SDL_WINDOW_OPENGL);
    g_context = g_window ? SDL_GL_CreateContext(g_window) : nullptr;
    if (g_context) return std::nullopt;
    // Worded before `close`, whose own SDL calls could replace the error.
    const std::string reason = fmt::format("OpenGL ES 3 is not available ({})", SDL_GetError());
    close();
    return reason;
}

// Each side is cut on its own: a usable area of 1366 by 728 is taken whole, one of 2560 by 1400
// gives 1600 by 900.
Vec2i startSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kLargestStartSize;
    return {math::min(usable.w, kLargestStartSize.x), math::min(usable.h, kLargestStartSize.y)};
}

// An empty size is passed over, so `width` and `height` keep the last real one; an unchanged size
// raises nothing.
void followWindowSize() {
    Vec2i size;
    SDL_GL_GetDrawableSize(g_window, &size.x, &size.y);
    if (size.x <= 0 || size.y <= 0 || size == g_windowSize) return;
    g_windowSize = size;
    resized.raise();
}

void handleWindowEvent(Uint8 what) {
    switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return followWindowSize();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Loop::setFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return Loop::setFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED: return Loop::setPaused(true);
    // A minimised window can come back in either state, so both end the pause.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return Loop::setPaused(false);
    }
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return Loop::requestQuit();
    case SDL_APP_WILLENTERBACKGROUND: return Loop::setPaused(true);
    case SDL_APP_DIDENTERFOREGROUND: return Loop::setPaused(false);
    case SDL_WINDOWEVENT: return handleWindowEvent(event.window.event);
    }
}

/// With no display SDL falls back to drivers that show nothing.
bool hasRealDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

} // namespace

Static<Event<>> resized;
Static<Event<const SDL_Event&>> systemEvent;

std::optional<std::string> open(const std::string& title) {
    // Where no desktop session is named, probing for one only prints noise of its own.
    if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    // The driver is asked for only after SDL has started: before that its name is null, from which
    // no string_view may be made.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !hasRealDisplay()) return "no display was found";
    if (auto reason = createWindow(title.c_str(), startSize(), SDL_WINDOW_RESIZABLE)) return reason;
    SDL_SetWindowMinimumSize(g_window, kSmallestSize.x, kSmallestSize.y);
    // Set before the two calls below: listeners of `resized` then read the window's size and not
    // the virtual one, and `setVerticalSync` reaches SDL only while this is true.
    g_visible = true;
    followWindowSize();
    setVerticalSync(true);
    return std::nullopt;
}

// The context goes before the window it was made for. Each global is cleared as it is handed over,
// so neither is deleted twice.
void close() {
    if (g_context) SDL_GL_DeleteContext(std::exchange(g_context, nullptr));
    if (g_window) SDL_DestroyWindow(std::exchange(g_window, nullptr));
    g_visible = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool isOpen() {
    return g_visible;
}

bool ensureContext() {
    if (g_context || g_hiddenContextFailed) return g_context != nullptr;
    // The override priority beats both the environment and the driver list that `open` may have
    // set.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL would otherwise turn an interrupt into a quit event, which `pumpEvents` does not take
    // while no window is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::optional<std::string> reason =
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ? SDL_GetError() : createWindow("", {16, 16}, SDL_WINDOW_HIDDEN);
    g_hiddenContextFailed = reason.has_value();
    if (reason) Log::error("Nothing can be drawn: {}.", *reason);
    return !reason;
}

// A hidden window counts as none: its 16 by 16 pixels are never reported, but the virtual size is.
int width() {
    return g_visible ? g_windowSize.x : g_virtualSize.x;
}
int height() {
    return g_visible ? g_windowSize.y : g_virtualSize.y;
}

// A real window is only asked to change, and `resized` follows when its event is pumped. The
// virtual size changes at once. A call with 0 and 720 asks for 1 by 720.
void setSize(int width, int height) {
    const Vec2i size{math::max(width, 1), math::max(height, 1)};
    if (g_visible) return SDL_SetWindowSize(g_window, size.x, size.y);
    if (std::exchange(*g_virtualSize, size) != size) resized.raise();
}

void pumpEvents() {
    SDL_Event event;
    if (!g_visible) {
        // With no window only gamepads report anything: the hidden drawing context's own events are left alone.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        // Peeping gathers nothing by itself, so the pump comes first.
        SDL_PumpEvents();
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
            systemEvent.raise(event);
        return;
    }
    while (SDL_PollEvent(&event)) {
        // Handled before it is passed on, so listeners of `systemEvent` already find the new size.
        handleEvent(event);
        systemEvent.raise(event);
    }
}

// With no window only the wish is stored, and a later `open` replaces it with true.
void setVerticalSync(bool enabled) {
    g_verticalSync = enabled;
    if (g_visible) SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

bool verticalSync() {
    return g_verticalSync;
}

void present() {
    if (g_visible) SDL_GL_SwapWindow(g_window);
}

SDL_Window* handle() {
    return g_visible ? g_window : nullptr;
}

} // namespace engine::Window
