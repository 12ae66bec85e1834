/*
 * Opens the window, assembles and starts the game, runs frames until a quit is requested, then
 * shuts down with the window closed last. A window that cannot open ends the process with code 1
 * before anything is installed.
 */
#include "app/Assemble.h"

#include "engine/Prelude.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

/// Nothing is shown while minimised, so there is no need to hurry.
constexpr int kPausedFrameCap = 10;

void waitOutFrame(double frameStart) {
    const int cap = Loop::isPaused() ? kPausedFrameCap : Time::frameCap();
    // At a cap of 50 a frame lasts 0.02 s, so 0.015 s of work leaves a sleep of 0.005 s. A late
    // frame gives a negative duration, which returns at once; a cap of zero or less skips the
    // wait.
    if (cap > 0) std::this_thread::sleep_for(std::chrono::duration<double>(frameStart + 1.0 / cap - Time::real()));
}

void runFrames() {
    double previousStart = Time::real();
    while (!Loop::quitRequested()) {
        const double start = Time::real();
        // Pumped while paused too, so that events are still taken in then.
        Window::pumpEvents();
        if (!Loop::isPaused()) {
            Loop::frame(start - previousStart);
            Window::present();
        }
        // Also moved on while paused, so the first frame afterwards gets the time of one turn of
        // the loop and not the length of the pause.
        previousStart = start;
        waitOutFrame(start);
    }
}

} // namespace

int main() {
    if (const auto reason = Window::open("Kelsa")) {
        std::fprintf(stderr, "Kelsa cannot start: %s.\n", reason->c_str());
        return 1;
    }
    Device::install(std::make_unique<DesktopDevice>());
    Random::seed(Time::utcTicks());
    Loop::setDrawing(true);

    app::assembleGame();
    app::startGame();
    runFrames();

    Loop::shutDown();
    Loop::reset();
    Window::close();
}
