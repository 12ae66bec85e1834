/*
 * Drives the input layer with simulated devices and checks what the game sees after a frame. Keys
 * and fingers are fed straight in, while an attached pad goes through the system, so its changes
 * need Window::pumpEvents before the frame that shows them. The tests cover edges within one
 * frame, loss of focus, pads coming and going, actions with several bindings, and rebinding.
 * Device state is shared by the whole process, so tests that attach pads remove them on leaving.
 */
#include "engine/input/ActionSet.h"
#include "engine/input/Rebinding.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "support/EngineTest.h"

namespace {

class InputTest : public EngineTest {
protected:
    InputTest() { Input::install(); }

    /// Within the test, so that the next one does not meet their removal.
    static void unplugAll() {
        // detachPad returns false once no pad is left, which ends the loop.
        while (SimulatedInput::detachPad()) {
        }
        // The removal arrives as a system event, and the frame after it lets the input layer act
        // on it.
        Window::pumpEvents();
        frame();
    }

    static void setKey(Key key, bool down) {
        SimulatedInput::key(key, down);
        frame();
    }

    ActionSet actions;
};

TEST_F(InputTest, TapsBetweenTwoFramesAreNotLost) {
    InputAction& horn = actions.addButton("Bike", "Horn").bind("<Keyboard>/h");
    actions.setEnabled(true);
    // Down and up both fall before the next frame, so comparing the state of one frame with the
    // last would see nothing.
    SimulatedInput::key(Key::H, true);
    SimulatedInput::key(Key::H, false);
    SimulatedInput::fingerDown(9, {10, 10});
    SimulatedInput::fingerUp(9, {10, 10});
    SimulatedInput::fingerDown(9, {20, 20});
    frame();
    // The keyboard shows both edges in the same frame, with the key already up.
    EXPECT_TRUE(Keyboard::pressed(Key::H) && Keyboard::released(Key::H) && !Keyboard::held(Key::H));
    EXPECT_TRUE(horn.pressed());
    ASSERT_EQ(Input::touches().size(), 2u);
    // The touch has ended by now, but its end is held back one frame so that its beginning can be
    // seen.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    frame();
    // The action spreads the tap over two frames: pressed in the first, released in the second.
    EXPECT_TRUE(horn.released() && !Keyboard::pressed(Key::H));
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    // The system's finger 9 came down again while its first touch still held number 0, so the
    // second touch is number 1.
    EXPECT_EQ(Input::touches()[1].finger, 1);

    SimulatedInput::fingerDown(10, {30, 30});
    frame();
    // The first touch is gone by now, so its number is free for the new finger, whatever the
    // system calls it.
    EXPECT_EQ(Input::touches().back().finger, 0);
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    SimulatedInput::key(Key::W, true);
    SimulatedInput::mouseButton(MouseButton::Left, true);
    SimulatedInput::fingerDown(0, {10, 10});
    SimulatedInput::pad("leftStick/x", 1);
    InputControl::find("<Gamepad>/buttonSouth")->feed({1, 0});
    run(1);
    // Horizontal comes from the stick and Vertical from the W key, so both kinds of device are at
    // work before the focus goes.
    EXPECT_EQ(Vec2(Input::axis("Horizontal"), Input::axis("Vertical")), Vec2(1, 1));

    Loop::setFocused(false);
    frame();
    EXPECT_FALSE(Input::anyHeld());
    EXPECT_TRUE(Keyboard::released(Key::W));
    // Cancelled rather than Ended, so that a game does not take the loss of focus for a finished
    // tap.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Cancelled);
    // The axes drop to zero within the single frame, without easing back.
    EXPECT_EQ(Vec2(Input::axis("Horizontal"), Input::axis("Vertical")), Vec2());
}

/// Through the system's own device layer, as a pad plugged into a real machine is: opened by its mapping, read, and let
/// go of when pulled out.
TEST_F(InputTest, PluggedPadIsOpenedReadAndLetGoWhenPulledOut) {
    const auto systemFrame = [] {
        Window::pumpEvents();
        frame();
    };
    // An empty result means that the pad was attached.
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    // Runs even when an ASSERT leaves the test early, so the pad cannot stay attached for the next
    // test.
    const Finally unplug(unplugAll);
    systemFrame();
    ASSERT_TRUE(Gamepad::connected());
    EXPECT_EQ(Gamepad::value(PadButton::LeftTrigger), 0);
    EXPECT_FALSE(Gamepad::held(PadButton::RightTrigger));

    for (const char* control : {"rightTrigger", "buttonSouth", "dpad/left", "leftStick/y"})
        SimulatedInput::pad(control, 1);
    systemFrame();
    EXPECT_EQ(Gamepad::value(PadButton::RightTrigger), 1);
    EXPECT_TRUE(Gamepad::pressed(PadButton::South) && Gamepad::held(PadButton::Left));
    EXPECT_FALSE(Gamepad::held(PadButton::East));
    EXPECT_EQ(Gamepad::leftStick(), Vec2(0, 1));

    // Pulled out with four controls still down, for which the device itself will send no release.
    EXPECT_TRUE(SimulatedInput::detachPad());
    systemFrame();
    EXPECT_FALSE(Gamepad::connected());
    // The removal has to make the release edge, or an action waiting for it would hang on.
    EXPECT_TRUE(Gamepad::released(PadButton::South));
    EXPECT_FALSE(Input::anyHeld());
    EXPECT_EQ(Gamepad::value(PadButton::RightTrigger), 0);
    EXPECT_EQ(Gamepad::leftStick(), Vec2());
    // With no pad left this is false, which the cleanup loop counts on.
    EXPECT_FALSE(SimulatedInput::detachPad());

    // Plugged back in, it is a new pad, at rest.
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    systemFrame();
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_FALSE(Input::anyHeld());
}

// The system tells a pad's changes only: what is still held when the focus comes back, or a pause ends, must be read.
TEST_F(InputTest, PadStillHeldIsReadAgainWhenTheFocusOrThePlayComesBack) {
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    const Finally unplug(unplugAll);
    SimulatedInput::pad("rightTrigger", 1);
    SimulatedInput::pad("buttonEast", 1);
    Window::pumpEvents();
    frame();
    // The two calls have opposite senses: play stops with setFocused(false) but with
    // setPaused(true). The flag below is the argument that means playing, so its negation
    // interrupts.
    for (const auto interrupt : {&Loop::setFocused, &Loop::setPaused}) {
        const bool playing = interrupt == &Loop::setFocused;
        interrupt(!playing);
        frame();
        EXPECT_FALSE(Gamepad::held(PadButton::RightTrigger) || Gamepad::held(PadButton::East));
        interrupt(playing);
        Window::pumpEvents();
        frame();
        // Nothing was fed since the interruption, so this value can only come from reading the
        // pad's present state.
        EXPECT_EQ(Gamepad::value(PadButton::RightTrigger), 1);
        EXPECT_TRUE(Gamepad::held(PadButton::East));
        EXPECT_FALSE(Gamepad::held(PadButton::South));
    }
}

// The prompts name the pad's buttons while a real pad was the last device used, and the keys' once another was.
TEST_F(InputTest, PadIsInUseFromItsPressUntilAnotherDeviceIsPressed) {
    const auto systemFrame = [] {
        Window::pumpEvents();
        frame();
    };
    const auto padTo = [&](const char* control, float value) {
        SimulatedInput::pad(control, value);
        systemFrame();
    };
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    const Finally unplug(unplugAll);
    systemFrame();
    EXPECT_FALSE(Gamepad::inUse()) << "plugged in, but not yet touched";
    // A deflection of 0.3 reaches the pad but is too small to count as using it.
    padTo("leftStick/x", 0.3f);
    EXPECT_FALSE(Gamepad::inUse()) << "a stick barely off its rest";
    padTo("leftStick/x", 0);
    padTo("buttonWest", 1);
    EXPECT_TRUE(Gamepad::inUse());
    padTo("buttonWest", 0);
    EXPECT_TRUE(Gamepad::inUse()) << "let go, it is still the pad that he plays with";
    setKey(Key::W, true);
    EXPECT_FALSE(Gamepad::inUse());
    setKey(Key::W, false);
    // A stick pushed all the way counts as a press, as a button does.
    padTo("rightStick/y", 1);
    EXPECT_TRUE(Gamepad::inUse());
    padTo("rightStick/y", 0);
    SimulatedInput::fingerDown(3, {40, 40});
    frame();
    EXPECT_FALSE(Gamepad::inUse()) << "a finger on the screen";
    SimulatedInput::fingerUp(3, {40, 40});
    frame();
    // The pad is made the device in use again first, so that the check after the removal has
    // something to lose.
    padTo("rightTrigger", 1);
    EXPECT_TRUE(Gamepad::inUse());
    SimulatedInput::detachPad();
    systemFrame();
    EXPECT_FALSE(Gamepad::inUse()) << "pulled out";
}

TEST_F(InputTest, OneOfTwoPadsPulledOutLeavesTheOtherHolding) {
    const Finally unplug(unplugAll);
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    SimulatedInput::pad("buttonSouth", 1);
    SimulatedInput::pad("leftStick/x", 1);
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    // Simulated controls go to the pad attached last, so East is on the second pad while South and
    // the stick stay on the first.
    SimulatedInput::pad("buttonEast", 1);
    Window::pumpEvents();
    frame();
    EXPECT_EQ(Gamepad::count(), 2);
    // The Gamepad queries join all connected pads.
    EXPECT_TRUE(Gamepad::held(PadButton::South) && Gamepad::held(PadButton::East));

    // The last pad attached is the one pulled out, and only what it held may be let go.
    SimulatedInput::detachPad();
    Window::pumpEvents();
    frame();
    EXPECT_EQ(Gamepad::count(), 1);
    EXPECT_TRUE(Gamepad::held(PadButton::South));
    EXPECT_EQ(Gamepad::leftStick(), Vec2(1, 0));
    EXPECT_FALSE(Gamepad::held(PadButton::East));
}

TEST_F(InputTest, ActionFollowsItsFurthestAllowedBinding) {
    InputAction& move = actions.addValue("Foot", "Move");
    move.bindVector("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d").bind("<Gamepad>/leftStick");
    actions.setEnabled(true);
    // The raw -0.525 reaches the action as -0.5, so the stick is rescaled on its way.
    SimulatedInput::pad("leftStick/y", -0.525f);
    SimulatedInput::key(Key::W, true);
    setKey(Key::D, true);
    // Two keys give a diagonal of length 1, which is further than the stick's 0.5 and so wins.
    EXPECT_LT(distance(move.vector(), Vec2(1, 1).normalized()), 1e-4f);

    actions.setScheme("Gamepad");
    frame();
    EXPECT_LT(distance(move.vector(), {0, -0.5f}), 1e-3f);
    // The keyboard's controls no longer count under the Gamepad scheme.
    EXPECT_EQ(move.controlCount(), 1);

    actions.setSwitchesScheme(true);
    // With the stick at rest, W and D, still held from before, are the only input and pull the
    // scheme over to the keyboard.
    SimulatedInput::pad("leftStick/y", 0);
    frame();
    EXPECT_EQ(actions.scheme(), "Keyboard");
}

TEST_F(InputTest, ButtonFiresOncePerPressAndIsCancelledByDisabling) {
    // The trigger must stay down for 0.4 seconds: nothing is heard after 0.3, and the action fires
    // by 0.5.
    InputAction& prone =
        actions.addButton("Foot", "Prone").bind(Binding{.path = "<Gamepad>/rightTrigger", .holdSeconds = 0.4f});
    std::string heard;
    prone.performed.add([&] { heard += "performed "; });
    prone.canceled.add([&] { heard += "canceled "; });
    actions.setEnabled(true);
    SimulatedInput::pad("rightTrigger", 0.6f);
    run(0.3);
    EXPECT_EQ(heard, "");
    run(0.2);
    // Pressing deeper is still the same press and must not fire again.
    SimulatedInput::pad("rightTrigger", 1);
    frame();
    actions.setEnabled(false);
    // The trigger is still down on enabling, and a second of holding it brings nothing: a new
    // press is needed.
    actions.setEnabled(true);
    run(1);
    EXPECT_EQ(heard, "performed canceled ");
}

TEST_F(InputTest, RebindingIsSavedAndSurvivesDamagedText) {
    InputAction& steer = actions.addValue("Car", "Steering").bindAxis("<Keyboard>/a", "<Keyboard>/d");
    setKey(Key::Enter, true);
    // Binding 0 is the pair as a whole and 1 is its first key, so this changes A and leaves D.
    auto rebinding = std::make_unique<Rebinding>(steer, 1);
    // The handler destroys the rebinding from inside its own event, so Rebinding must not touch
    // itself after raising it. An empty pointer then shows that it has finished.
    rebinding->finished.add([&](bool) { rebinding.reset(); });
    rebinding->start();
    frame();
    EXPECT_TRUE(rebinding) << "the key that opened it is not a choice";
    setKey(Key::LeftShift, true);
    EXPECT_FALSE(rebinding);
    EXPECT_EQ(steer.bindingDisplayName(0), "Left Shift/D");

    const std::string saved = actions.saveOverrides();
    // Cleared so that the override can only come back from the saved text.
    steer.setOverride(1, std::nullopt);
    EXPECT_TRUE(actions.loadOverrides(saved));
    for (const char* damaged : {"", "{", "[]", R"({"bindings":[{"id":3,"path":4}]})", R"({"bindings":null})",
                                R"({"bindings":"x"})", R"({"bindings":[null]})"})
        EXPECT_FALSE(actions.loadOverrides(damaged)) << damaged;
    actions.setEnabled(true);
    frame();
    // Left Shift has been held since the rebinding, so -1 shows both that the override was loaded
    // and that the damaged texts did not remove it.
    EXPECT_EQ(steer.value(), -1);
}

} // namespace
