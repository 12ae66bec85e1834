/*
 * Drives the UI with simulated fingers, mouse, wheel and keys and checks what the widgets hear of
 * it. Input is queued first and takes effect in the frame that follows, so the helpers that press,
 * move and lift each run one. Small listeners write down the events they receive, and a test
 * compares that record with the expected order of press, release and click. The later tests go
 * through the finished controls: lists, sliders, dropdowns, text fields and the on-screen stick.
 */
#include "UiTest.h"

#include "allocations/AllocationCounter.h"

#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScreenControls.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace {

// Writes each event as a word with a space after it, so one comparison checks both the kinds of
// events and their order. A release that was cancelled is written as "lost", and a press carries
// the pointer's id.
struct Recorder : Widget, PressListener, ClickListener {
    std::string heard;

    void onPress(PointerEvent& event) override { heard += fmt::format("down{} ", event.id); }
    void onRelease(PointerEvent& event) override { heard += event.cancelled ? "lost " : "up "; }
    void onClick(PointerEvent&) override { heard += "click "; }
};

// Counts drag events and touches no memory, so that it adds nothing to the allocations measured
// around it.
struct Dragger : Widget, DragListener {
    int drags = 0;
    void onDrag(PointerEvent&) override { ++drags; }
};

/// Keeps the camera a fixed way behind what it rides with, as a first-person view does after the updates.
struct Rider : Behaviour {
    Ref<Transform> seat;
    // Runs after the updates, so for part of a frame the seat has moved and the camera has not.
    void onLateUpdate() { transform()->setPosition(seat->position() - Vec3{0, 0, 0.5f}); }
};

// The pads take part in hit tests because they are marked touchable, whatever their colour.
class PointerTest : public UiTest {
protected:
    /// Transparent, which must not matter.
    static Ref<Recorder> pad(const SceneEntity* parent, const Placement& placement) {
        const auto face = ui::panel(parent, "Pad", placement, Color::clear());
        face->setTouchable(true);
        return face->add<Recorder>();
    }
};

// The platform's finger numbers 70 to 72 reach the widgets as pointers 0 to 2. The finger lifted
// in time gets its click, and the two still down when focus goes must be released as cancelled, or
// their widgets would stay pressed.
TEST_F(PointerTest, ThreeFingersHoldThreeWidgetsUntilFocusIsLost) {
    std::vector<Ref<Recorder>> pads;
    for (int finger = 0; finger < 3; ++finger) {
        pads.push_back(pad(screen, box(200.0f * finger, 0, 100, 100)));
        press(70 + finger, {200 * finger + 50, 50});
    }
    lift(71, {250, 50});
    Loop::setFocused(false);
    frame(2);
    EXPECT_EQ(pads[0]->heard, "down0 lost ");
    EXPECT_EQ(pads[1]->heard, "down1 up click ");
    EXPECT_EQ(pads[2]->heard, "down2 lost ");
    EXPECT_TRUE(Input::touches().empty());
}

// A widget that heard a press hears exactly one end to it. The click comes on top, when the finger
// is lifted over the same widget.
TEST_F(PointerTest, ReleaseFollowsEveryPressButClickNeedsTheWidget) {
    const auto widget = pad(screen, box(0, 0, 100, 100));
    press(0, {50, 50});
    lift(0, {300, 50});
    EXPECT_EQ(std::exchange(widget->heard, ""), "down0 up ");

    press(0, {50, 50});
    widget->object()->setActive(false);
    // The frame has to run while the widget is inactive, since that is when the press is taken
    // away. The later lift then adds nothing, although the widget is back under the finger.
    frame();
    widget->object()->setActive(true);
    lift(0, {50, 50});
    EXPECT_EQ(std::exchange(widget->heard, ""), "down0 lost ");

    SimulatedInput::moveMouse({50, 50});
    SimulatedInput::mouseButton(MouseButton::Right, true);
    // Both halves of the mouse click fall in the same frame and neither may be dropped. The right
    // button reports as pointer -2.
    SimulatedInput::mouseButton(MouseButton::Right, false);
    frame();
    EXPECT_EQ(std::exchange(widget->heard, ""), "down-2 up click ");

    // The pointer still lies over the widget, but a locked mouse must not press anything.
    Mouse::setLocked(true);
    SimulatedInput::mouseButton(MouseButton::Left, true);
    frame();
    EXPECT_EQ(widget->heard, "");
}

// A sticker or a showcase follows a finger every frame: its hit tests and drag events cost no allocation.
TEST_F(PointerTest, AFingerDraggingOverAWidgetAllocatesNothingOnceUnderWay) {
    const auto face = ui::panel(screen, "Pad", box(0, 0, 400, 400), Color::clear());
    face->setTouchable(true);
    const auto dragger = face->add<Dragger>();
    ui::panel(screen, "Over", box(500, 0, 100, 100), Color::white())->setTouchable(true);
    press(0, {50, 50});
    // The first three moves let buffers grow to their working size before the count is taken.
    for (int step = 1; step <= 3; ++step) move(0, {50 + 20.0f * step, 50});
    const uint64_t before = allocationCount();
    for (int step = 4; step <= 12; ++step) move(0, {50 + 20.0f * step, 50 + step});
    EXPECT_EQ(allocationCount() - before, 0u);
    // Three warming moves and nine measured ones. This also proves that the measured moves really
    // reached the widget.
    EXPECT_EQ(dragger->drags, 12);
    lift(0, {290, 60});
}

TEST_F(PointerTest, HitsRespectOrderMasksGroupsAndMargins) {
    const auto front = pad(ui::overlay("Front", 5, {}), box(0, 0, 100, 100));
    const auto window = pad(screen, box(0, 0, 200, 100));
    const auto child = pad(window, box(0, 0, 400, 100));
    std::vector<UiHit> hits;
    Pointers::hitsAt({50, 50}, hits);
    ASSERT_EQ(hits.size(), 3u);
    // The canvas with order 5 comes before the screen's, and a child comes before the parent it is
    // drawn over.
    EXPECT_TRUE(hits[0].object == front->object() && hits[1].object == child->object());

    // The child is 400 wide in a window of 200, so it can be hit outside its parent until the clip
    // is added.
    EXPECT_EQ(Pointers::objectAt({300, 50}), child->object());
    window->add<RectClip>();
    EXPECT_FALSE(Pointers::objectAt({300, 50}));
    // A negative margin widens the area: the right edge goes from 100 to 350, which takes in x =
    // 300.
    front->get<Graphic>()->setHitMargins({0, 0, -250, 0});
    EXPECT_EQ(Pointers::objectAt({300, 50}), front->object());
    // The parent here is the front canvas itself, so the group closes everything on it to touch.
    // The child below is still clipped, which leaves nothing to hit.
    front->transform()->parent()->add<UiGroup>()->setTouchable(false);
    EXPECT_FALSE(Pointers::objectAt({300, 50}));
}

// The first tap meets a disabled group and the second one clicks. The third finds no button any
// more, so the count stays at 1.
TEST_F(PointerTest, ButtonObeysItsGroupAndMayDieInItsClick) {
    const auto card = ui::node(screen, "Card")->add<UiGroup>();
    int clicks = 0;
    ui::button(card, "Close", box(0, 0, 200, 100), "FECHAR", Color::red(), [&] {
        ++clicks;
        // Destroys the button while its own click is running. The code that sent the click must
        // not use the button afterwards.
        destroyNow(card->object());
    });
    card->setInteractable(false);
    tap({50, 50});
    card->setInteractable(true);
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// The groups above a control are kept between searches: each one that comes, goes or moves counts at once.
TEST_F(PointerTest, AControlAnswersToTheGroupsAboveItAsTheyComeGoAndMove) {
    const auto card = ui::node(screen, "Card");
    const auto row = ui::node(card, "Row");
    const auto ok = ui::button(row, "Ok", box(0, 0, 200, 100), "OK", Color::red(), [] {});
    EXPECT_TRUE(ok->usable());
    const auto locked = card->add<UiGroup>();
    locked->setInteractable(false);
    EXPECT_FALSE(ok->usable());
    const auto own = row->add<UiGroup>();
    own->setIgnoresParents(true);
    EXPECT_TRUE(ok->usable());
    destroyNow(own);
    EXPECT_FALSE(ok->usable());
    locked->setEnabled(false);
    EXPECT_TRUE(ok->usable());
    locked->setEnabled(true);
    row->transform()->setParent(screen->transform());
    EXPECT_TRUE(ok->usable());
    row->transform()->setParent(card->transform());
    EXPECT_FALSE(ok->usable());
}

// Points are given from the key's centre. With a half size of 6 x 4, {5, 3} is on the key and {7,
// 3} just beside it. After the half turn the panel shows its back and the tap on its centre must
// go unheard, so one click is recorded in all.
TEST_F(PointerTest, PanelInTheWorldIsTouchedFromItsFront) {
    const auto camera = SceneObject::create("Camera")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    const auto cluster = ui::worldCanvas(nullptr, "Cluster", {120, 60});
    cluster->transform()->setPose({0.05f, -0.1f, 0.5f}, Quat::euler({35, 10, 0}));
    const auto key = pad(cluster, Placement::centered({40, 10}, {12, 8}));

    const Vec2 corner = key->uiRect()->toScreen({5, 3});
    EXPECT_LT(distance(*key->uiRect()->fromScreen(corner), {5, 3}), 0.01f);
    tap(corner);
    tap(key->uiRect()->toScreen({7, 3}));
    cluster->transform()->rotate(Quat::euler({0, 180, 0}));
    tap(key->uiRect()->toScreen({}));
    EXPECT_EQ(key->heard, "down0 up click ");
}

// The finger aims at what the last frame showed. Pairing the panel's new place with the camera's
// old one would put the key 0.05 to the side of the finger.
TEST_F(PointerTest, APanelThatMovesWithTheCameraIsTouchedWhereItWasSeen) {
    const auto camera = SceneObject::create("Camera")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    const auto cluster = ui::worldCanvas(nullptr, "Cluster", {120, 60});
    cluster->transform()->setPosition({0, 0, 0.5f});
    camera->add<Rider>()->seat = cluster->transform();
    const auto key = pad(cluster, Placement::centered({}, {12, 8}));
    frame();

    // The panel moves in the physics steps, before the fingers are read; the camera follows it afterwards.
    const Vec2 seen = key->uiRect()->toScreen({});
    const auto ride = [&] { cluster->transform()->translate({0.05f, 0, 0}); };
    ride();
    SimulatedInput::fingerDown(0, seen);
    frame();
    ride();
    SimulatedInput::fingerUp(0, seen);
    frame();
    EXPECT_EQ(key->heard, "down0 up click ");
    EXPECT_LT(distance(key->uiRect()->toScreen({}), seen), 0.01f);
}

TEST_F(PointerTest, ListScrollsInsteadOfClickingAndSpringsBack) {
    const auto list = ui::scrollView(screen, "List", box(0, 0, 200, 300));
    list->content()->setHeight(2000);
    // The pad covers the whole content, so it is what gets pressed wherever the list is touched.
    const auto row = pad(list->content(), Placement::topLeft(0, 0, 200, 2000));

    press(0, {100, 100});
    for (int step = 1; step <= 10; ++step) move(0, {100, 100 + 15 * step});
    lift(0, {100, 250});
    const float atRelease = list->content()->position().y;
    run(0.5);
    // The drag was taken over by the list, so the row hears the release without a click.
    EXPECT_EQ(row->heard, "down0 up ");
    // The finger went 150 up. The slack allows for the distance it takes before the drag counts as
    // one.
    EXPECT_NEAR(atRelease, 150, 20);
    // The list keeps gliding after the release, here by more than 100 in half a second.
    EXPECT_GT(list->content()->position().y, atRelease + 100);

    // A fraction of 1 is the top and 0 the bottom. From the top the finger pulls 220 further down,
    // and the list gives way by just 50 to 120 before it springs back to 0.
    list->setVerticalFraction(1);
    press(0, {100, 280});
    move(0, {100, 260});
    move(0, {100, 60});
    EXPECT_LT(list->content()->position().y, -50);
    EXPECT_GT(list->content()->position().y, -120);
    lift(0, {100, 60});
    run(2);
    EXPECT_NEAR(list->content()->position().y, 0, 0.2f);

    SimulatedInput::moveMouse({100, 100});
    // The turn is far longer than the content, and the wheel must stop at the end without
    // overshooting.
    SimulatedInput::turnWheel(-1000);
    frame();
    EXPECT_NEAR(list->scrollFraction().y, 0, 1e-3f);
}

// The handle is 35 wide, so its centre travels 400 units, from 17.5 to 417.5. Both 217 and 220
// round to 5 and are announced once; 900 is held at 10. The 3 set silently is not announced.
TEST_F(PointerTest, SliderAndToggleAnnounceOnlyRealChanges) {
    const auto slider = ui::slider(screen, "Volume", box(0, 0, 435, 50), Color::red());
    slider->setRange(0, 10);
    slider->setWholeNumbers(true);
    std::vector<float> values;
    slider->changed.add([&](float value) { values.push_back(value); });
    slider->setValueSilently(3);
    press(0, {217, 25});
    move(0, {220, 25});
    move(0, {900, 300});
    lift(0, {900, 300});
    EXPECT_EQ(values, (std::vector<float>{5, 10}));
    EXPECT_TRUE(covers(slider->handle(), {400, 7.5f, 35, 35}));

    const auto toggle = ui::toggle(screen, "Vibration", box(0, 100, 50, 50), Color::red());
    int flips = 0;
    toggle->changed.add([&](bool) { ++flips; });
    toggle->setOnSilently(true);
    tap({25, 125});
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(toggle->mark()->isVisible());
}

// The list opens below a window that clips its content, so the choices can be hit just because the
// list is not held by that clip. The tap at 275 falls on the third choice.
TEST_F(PointerTest, DropdownListEscapesItsMaskAndClosesOnATapOutside) {
    const auto window = ui::node(screen, "Window", box(0, 400, 200, 50))->add<RectClip>();
    const auto choice = ui::dropdown(window, "Quality", Placement::fill(), {"BAIXA", "MEDIA", "ALTA"}, Color::grey());
    const auto behind = pad(screen, box(500, 0, 100, 100));
    tap({100, 425});
    tap({100, 275});
    EXPECT_EQ(choice->caption()->text(), "ALTA");
    EXPECT_FALSE(choice->isOpen());
    tap({100, 425});
    tap({550, 50});
    EXPECT_FALSE(choice->isOpen());
    // The tap that closes the list is used up by that and must not reach the pad under it.
    EXPECT_EQ(behind->heard, "");
}

// The letters with accents take two bytes each in UTF-8. One step left and one backspace must
// remove the whole "ã" and nothing else.
TEST_F(PointerTest, TextFieldEditsByCharacterAndGivesTheKeyboardBack) {
    const auto field = ui::textField(screen, "Name", box(0, 0, 300, 50), "nome", Color::grey());
    // The key goes down and up and the text arrives within a single frame, as with a quick stroke.
    const auto strike = [](Key key, std::string_view typed = {}) {
        SimulatedInput::key(key, true);
        SimulatedInput::key(key, false);
        SimulatedInput::type(typed);
        frame();
    };
    tap({100, 25});
    strike(Key::A, "ação");
    strike(Key::Left);
    strike(Key::Backspace);
    EXPECT_EQ(field->text(), "aço");
    EXPECT_TRUE(TextField::anyFocused());

    field->setText("");
    field->accepts = TextField::Accepts::Decimal;
    field->characterLimit = 5;
    // The letter, the second separator and the later minus are refused. Refused characters do not
    // count towards the limit, so "-1,23" fills all five places and the 4 and the 5 fall away.
    strike(Key::A, "-1a,2.-345");
    EXPECT_EQ(field->text(), "-1,23");
    tap({800, 500});
    EXPECT_FALSE(TextField::anyFocused());
}

// The finger goes 250 up from the centre of the knob, far past its reach, and the stick reads
// exactly full. Hiding the knob with the finger still down must bring both the stick and the knob
// back to rest, or the game would go on steering.
TEST_F(PointerTest, ScreenStickFeedsTheGamepadUntilHidden) {
    const auto knob = pad(screen, box(100, 100, 100, 100))->add<ScreenStick>();
    knob->setControlPath("<Gamepad>/leftStick");
    press(0, {150, 150});
    move(0, {150, 400});
    frame();
    EXPECT_LT(distance(Gamepad::leftStick(), {0, 1}), 1e-3f);
    knob->object()->setActive(false);
    frame();
    EXPECT_EQ(Gamepad::leftStick(), Vec2());
    EXPECT_EQ(knob->uiRect()->position(), Vec2(100, 100));
}

} // namespace
