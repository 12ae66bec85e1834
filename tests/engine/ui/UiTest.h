/*
 * Gives the UI tests a known window, a canvas and short helpers for touching and measuring. The
 * constructor installs input and the UI before it makes the canvas. The touch helpers queue one
 * event and run one frame, so its effects can be checked as soon as they return.
 */
#pragma once

#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

/// A 1000 x 600 screen with one canvas whose units are pixels.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Input::install();
        installUi();
        Window::setSize(1000, 600);
        // The empty scaling keeps one unit to one pixel, unlike the default that an overlay gets
        // when none is given.
        screen = ui::overlay("Screen", 0, {});
    }

    static Placement box(float x, float y, float width, float height) {
        return Placement::at(anchor::kBottomLeft, {x, y}, {width, height});
    }

    static void press(int finger, Vec2 at) {
        SimulatedInput::fingerDown(finger, at);
        frame();
    }
    static void move(int finger, Vec2 to) {
        SimulatedInput::fingerMove(finger, to);
        frame();
    }
    static void lift(int finger, Vec2 at) {
        SimulatedInput::fingerUp(finger, at);
        frame();
    }
    // Takes two frames and uses finger 0, so it must not be mixed with a press of that finger that
    // is still held.
    static void tap(Vec2 at) {
        press(0, at);
        lift(0, at);
    }

    // Compares opposite corners within 0.05 of a pixel, so a wrong size fails as well as a wrong
    // place. On failure it tells the actual rectangle.
    static testing::AssertionResult covers(const SceneEntity* widget, Rect expected) {
        const Rect actual = widget->get<UiRect>()->screenRect();
        if (distance(actual.min(), expected.min()) < 0.05f && distance(actual.max(), expected.max()) < 0.05f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << widget->name() << " covers " << actual.x << ", " << actual.y << ", "
                                           << actual.width << " x " << actual.height;
    }

    Ref<Canvas> screen;
};
