/*
 * Feeds simulated fingers, keys and tilt to the car's input layer and checks what reaches the car,
 * how on-screen controls are placed and stored, and how keys are rebound. addPedal() switches the
 * mobile controls on and builds a canvas, a throttle pedal and the reader; the tests call it after
 * spawn(). The helpers run frames after their simulated events so that these take effect. Layouts
 * go through the stored settings, which some tests write directly to act out values out of range
 * or of another version.
 */
#include "CarTest.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/ActionSet.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/car/input/Vekt_InputActions.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/input/rebinding/Vekt_RebindSaveLoad.h"
#include "game/car/input/rebinding/Vekt_UI_RebindInput.h"
#include "game/car/input/touch/Vekt_MobileInputs.h"
#include "game/car/input/touch/Vekt_UIController.h"
#include "game/car/input/touch/Vekt_UI_Joystick.h"
#include "game/car/input/touch/Vekt_UI_MobileLayoutManager.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"

namespace {

class CarControlsTest : public CarTest {
protected:
    void addPedal() {
        Vekt_RuntimeSettings::VektSettingsInstance()->mobileControllerEnabled = true;
        canvas = ui::overlay("Controls", 0);
        pedal = SceneObject::create("Throttle", canvas)->add<UiRect>();
        pedal->add<Picture>()->setTouchable(true);
        pedal->place(Placement::centered({}, {100, 100}));
        const auto reader = SceneObject::create("Reader")->add<Vekt_MobileInputs>();
        reader->mobileCanvas = canvas->object();
        reader->throttle = pedal->add<Vekt_UIController>();
        frame(2);
    }

    // Drags the pedal by its centre with finger 0. The finger stops at 10 % and 50 % of the way
    // with a frame at each, so it is seen moving, not jumping from press to release.
    void dragPedalTo(Vec2 point) {
        const Vec2 from = pedal->screenRect().center();
        SimulatedInput::fingerDown(0, from);
        frame();
        for (const float share : {0.1f, 0.5f, 1.0f}) {
            SimulatedInput::fingerMove(0, lerp(from, point, share));
            frame();
        }
        SimulatedInput::fingerUp(0, point);
        frame();
    }

    static void press(Key key) {
        for (const bool down : {true, false}) {
            SimulatedInput::key(key, down);
            frame(2);
        }
    }

    Ref<Canvas> canvas;
    Ref<UiRect> pedal;
};

TEST_F(CarControlsTest, APedalAndTheTiltDriveTheCar) {
    spawn("sabre");
    addPedal();
    Vekt::SetMobileController(Vekt_Settings::MobileController::Gyro);
    Accelerometer::feed({0.2f, 0, 0});
    SimulatedInput::fingerDown(0, pedal->screenRect().center());
    run(1);
    EXPECT_GT(car->speed, 3);
    // A tilt of 0.2 has to give 0.5 of steering, a gain of 2.5.
    EXPECT_FLOAT_EQ(car->Inputs()->inputs->steerInput, 0.5f);
}

TEST_F(CarControlsTest, NitrousOpensTheThrottleNoFurtherAndTheStickStopsAtItsRim) {
    spawn("sabre");
    addPedal();
    const Ref<Vekt_MobileInputs> reader = Vekt_MobileInputs::Instance();
    const auto nos = SceneObject::create("Nos", canvas)->add<Vekt_UIController>();
    reader->nos = nos;
    pedal->get<Vekt_UIController>()->isPressing = true;
    run(0.1);
    // Half after 0.1 seconds fits an opening rate of 5 a second. With nitrous held as well, the
    // throttle must read exactly 1, not a sum beyond full.
    EXPECT_NEAR(pedal->get<Vekt_UIController>()->input, 0.5f, 0.01f);
    nos->isPressing = true;
    run(0.3);
    EXPECT_EQ(reader->throttleInput, 1);
    EXPECT_EQ(reader->nosInput, 1);

    const auto base = SceneObject::create("Stick", canvas)->add<UiRect>();
    base->place(Placement::centered({300, 0}, {200, 200}));
    base->add<Picture>()->setTouchable(true);
    const auto knob = SceneObject::create("Knob", base)->add<UiRect>();
    const auto stick = base->add<Vekt_UI_Joystick>();
    stick->backgroundSprite = base;
    stick->handleSprite = knob;
    reader->joystick = stick;
    Vekt::SetMobileController(Vekt_Settings::MobileController::Joystick);
    frame(2);
    const Vec2 centre = base->screenRect().center();
    // The stick's base is 200 wide, so its rim is 100 from the centre. The finger goes out to 200,
    // and both vector and knob must stop at the rim, giving length 1 and distance 100.
    SimulatedInput::fingerDown(1, centre);
    frame();
    for (const float share : {0.5f, 1.0f}) {
        SimulatedInput::fingerMove(1, centre + Vec2(200 * share, 0));
        frame();
    }
    EXPECT_NEAR(stick->inputVector.length(), 1, 0.001f);
    EXPECT_NEAR(knob->position().length(), 100, 0.5f);
    EXPECT_NEAR(reader->steerInput, 1, 0.001f);
    SimulatedInput::fingerUp(1, centre + Vec2(200, 0));
    frame();
    EXPECT_EQ(stick->inputVector, Vec2());
}

TEST_F(CarControlsTest, APlacedControlKeepsItsPaddingAndTakesTheNearestThird) {
    spawn("sabre");
    addPedal();
    const auto editor = SceneObject::create("Editor")->add<Vekt_UI_MobileLayoutManager>();
    const Rect room = editor->controlsContainer->rect();
    struct Case {
        float fraction, anchor;
    };
    for (const Case& each : {Case{0.3f, 0}, Case{0.5f, 0.5f}, Case{0.7f, 1}})
        EXPECT_EQ(Vekt_UI_MobileLayoutManager::AnchorForNormalized({each.fraction, 0.5f}).x, each.anchor);

    // 50 of the pedal's half width and 12 of padding: no closer to the left edge than that.
    editor->ApplyNormalized(*pedal, {0, 0.5f});
    EXPECT_NEAR(editor->GetNormalized(*pedal).x * room.width, 62, 0.01f);
    // A pedal as wide as the room cannot keep its padding on both sides: the lowest allowed centre
    // lies beyond the highest. The middle, 0.5, is the expected answer.
    pedal->place(Placement::centered({}, {room.width, 100}));
    EXPECT_NEAR(editor->ClampNormalized(*pedal, {0.1f, 0.5f}).x, 0.5f, 0.0001f);
}

TEST_F(CarControlsTest, TheLayoutEditorCancelsSavesAndRestores) {
    spawn("sabre");
    addPedal();
    const auto editor = SceneObject::create("Editor")->add<Vekt_UI_MobileLayoutManager>();
    editor->EnterEditMode();
    EXPECT_FALSE(car->canControl);
    dragPedalTo({1, 1});
    // Cancelling must undo the drag and store nothing, so the version key is checked as well as
    // the position.
    editor->CancelEditMode();
    EXPECT_TRUE(car->canControl);
    EXPECT_EQ(pedal->position(), Vec2());
    EXPECT_FALSE(Settings::has("Vekt_MobileLayout_Version"));

    editor->EnterEditMode();
    dragPedalTo({-500, -500});
    editor->ExitEditMode();
    // Moved back to the centre so that the position found afterwards must come from the stored
    // layout. The drag ended off the screen, and the load gives the padded corner, 50 + 12 = 62
    // from the left.
    pedal->place(Placement::centered({}, {100, 100}));
    editor->LoadLayout();
    EXPECT_EQ(pedal->anchorMin(), anchor::kBottomLeft);
    EXPECT_NEAR(pedal->position().x, 62, 0.01f);

    Settings::setInt("Vekt_MobileLayout_Version", 2);
    editor->LoadLayout();
    EXPECT_FALSE(Settings::has("Vekt_MobileLayout_Throttle_x"));
}

TEST_F(CarControlsTest, ASavedPlaceOffTheScreenOrAnotherLayoutVersionIsWarnedOf) {
    spawn("sabre");
    addPedal();
    const auto editor = SceneObject::create("Editor")->add<Vekt_UI_MobileLayoutManager>();
    struct Case {
        float x;
        float placedAs;
        int warnings;
    };
    for (const Case& c : {Case{0.3f, 0.3f, 0}, Case{7, 1, 1}, Case{-2, 0, 1}, Case{1e30f, 1, 1}}) {
        Settings::setInt("Vekt_MobileLayout_Version", Vekt_UI_MobileLayoutManager::LayoutVersion);
        Settings::setFloat("Vekt_MobileLayout_Throttle_x", c.x);
        Settings::setFloat("Vekt_MobileLayout_Throttle_y", 0.5f);
        editor->LoadLayout();
        const Vec2 placed = editor->GetNormalized(*pedal);
        // The pedal's own size keeps its centre off the edges, so 0 and 1 cannot be compared with
        // directly. Applying the expected fraction sends it through the same limits, and the two
        // results must match: a stored 7 must land where 1 does.
        editor->ApplyNormalized(*pedal, {c.placedAs, 0.5f});
        EXPECT_NEAR(placed.x, editor->GetNormalized(*pedal).x, 1e-4f) << c.x;
        EXPECT_EQ(takeLog(LogLevel::Warning, "Vekt_MobileLayout_Throttle_x held"), c.warnings) << c.x;
    }
    Settings::setInt("Vekt_MobileLayout_Version", 2147483647);
    editor->LoadLayout();
    EXPECT_EQ(takeLog(LogLevel::Warning, "layout is of version 2147483647, not 1; it is dropped"), 1);
    EXPECT_FALSE(Settings::has("Vekt_MobileLayout_Throttle_x"));
}

TEST_F(CarControlsTest, ACompositeIsReboundPartByPartAndKeptInTheSettings) {
    spawn("sabre");
    InputAction& steering = *Vekt_InputActions::Instance()->inputActions->find("Vehicle", "Steering");
    const auto row = SceneObject::create("Row")->add<Vekt_UI_RebindInput>();
    row->SetActionReference(&steering);
    row->SetBindingId(steering.bindings()[0].id);
    // Binding 0 is the whole composite, so one rebind asks for its parts in turn: O takes the
    // place of A, and P that of D. After the second key no rebind may be left running.
    row->StartInteractiveRebind();
    press(Key::O);
    press(Key::P);
    EXPECT_EQ(row->ongoingRebind(), nullptr);
    Vekt_RebindSaveLoad::Save();
    row->ResetToDefault();
    EXPECT_EQ(steering.bindingDisplayName(0), "A/D");

    Vekt_RebindSaveLoad::Load();
    // Loaded from the stored copy, O is the left key again, and steering left is a negative angle.
    SimulatedInput::key(Key::O, true);
    run(0.2);
    EXPECT_LT(car->steerAngle, -10);
}

TEST_F(CarControlsTest, SwitchingTheInputManagerOffAndOnLeavesEachButtonHeardOnce) {
    const Ref<Vekt_InputManager> manager = Vekt_InputManager::Instance();
    ActionSet& actions = *Vekt_InputActions::Instance()->inputActions;
    // One button of each map.
    const std::array<std::pair<const char*, const char*>, 3> buttons{{
        {Vekt_InputManager::DRIVING_MAP_NAME, Vekt_InputManager::ACTION_START_ENGINE},
        {Vekt_InputManager::CAMERA_MAP_NAME, Vekt_InputManager::ACTION_CHANGE_CAMERA},
        {Vekt_InputManager::REPLAY_MAP_NAME, Vekt_InputManager::ACTION_RECORD},
    }};
    int heard = 0;
    const auto count = [&] { ++heard; };
    Vekt_InputManager::OnStartEngine.add(this, count);
    Vekt_InputManager::OnChangedCamera.add(this, count);
    Vekt_InputManager::OnRecord.add(this, count);
    // Raises the actions themselves and counts what the manager passes on. Switched off it must
    // pass on none; on again the count must be 3, since a second subscription to each would double
    // it to 6.
    const auto pressAll = [&] {
        heard = 0;
        for (const auto& [map, name] : buttons) actions.find(map, name)->performed.raise();
        return heard;
    };

    EXPECT_EQ(pressAll(), 3);
    manager->setEnabled(false);
    EXPECT_EQ(pressAll(), 0);
    manager->setEnabled(true);
    EXPECT_EQ(pressAll(), 3);
}

} // namespace
