/*
 * These tests drive the immediate mode Gui, first alone and then through GuiView, which shows its
 * passes on widgets. A pass runs from begin, which takes the screen size and input, through areas
 * and controls to end, and leaves a list of commands to check. Controls answer during the pass,
 * and the caller keeps values such as toggles, texts and scroll offsets between passes. Gui
 * coordinates count down from the top left, simulated fingers up from the bottom, so the view
 * tests convert.
 */
#include "UiTest.h"

#include "engine/render/Texture.h"

#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/scene/Find.h"
#include "engine/ui/GuiView.h"
#include "engine/ui/Ui.h"
#include <gmock/gmock.h>

namespace {

// Without padding and with a known font size, expected rects follow from the requested sizes by
// plain addition.
const GuiStyle kPlain = [] {
    GuiStyle style;
    style.fontSize = 10;
    style.padding = 0;
    return style;
}();

// Press and release arrive together, so a single pass makes a whole click.
GuiInput clickAt(Vec2 at) {
    GuiInput input;
    input.pointer = at;
    input.pressed = input.released = true;
    return input;
}

// Gives the first text command that matches exactly, or null where the text was not drawn. The
// pointer leads into the Gui's own list, so use it before the next pass.
const GuiCommand* textCommand(const Gui& gui, std::string_view text) {
    for (const GuiCommand& command : gui.commands())
        if (command.kind == GuiCommand::Kind::Text && command.text == text) return &command;
    return nullptr;
}

TEST(Gui, AreasColumnsAndRowsLayControlsOutInOrder) {
    Gui gui;
    GuiStyle box = kPlain;
    box.padding = 10;
    box.background = Color::black();
    gui.begin({800, 600}, {});
    gui.beginArea({10, 10, 290, 400}, &box);
    gui.space(5);
    // A width of 0 takes what the area offers: 290 less 10 of padding on both sides is 270. The
    // title starts at 10 + 10 + 5 = 25, and its height of 20 puts the row at 45.
    gui.label("Title", kPlain, {0, 20});
    gui.beginHorizontal();
    gui.button("<", kPlain, {30, 16});
    gui.label("Car", kPlain, {200, 12});
    gui.button(">", kPlain, {30, 16});
    gui.endHorizontal();
    gui.label("After", kPlain);
    gui.endArea();
    gui.end();

    EXPECT_EQ(gui.commands().front().rect, Rect(10, 10, 290, 400)); // the box behind it all
    EXPECT_EQ(textCommand(gui, "Title")->rect, Rect(20, 25, 270, 20));
    EXPECT_EQ(textCommand(gui, "<")->rect, Rect(20, 45, 30, 16));
    EXPECT_EQ(textCommand(gui, "Car")->rect, Rect(50, 45, 200, 12));
    EXPECT_EQ(textCommand(gui, ">")->rect, Rect(250, 45, 30, 16));
    EXPECT_EQ(textCommand(gui, "After")->rect.y, 61); // below the row's tallest control
}

TEST(Gui, ButtonsAnswerClicksAndNamedPressesOnlyWhenEnabled) {
    Gui gui;
    const auto pass = [&](const GuiInput& input, bool enabled) {
        gui.begin({800, 600}, input);
        gui.beginArea({0, 0, 200, 200});
        // Applies to the first button alone, as it is switched back before the second. The buttons
        // span y from 0 to 20 and from 20 to 40.
        gui.setEnabled(enabled);
        const bool run = gui.button("Run", kPlain, {100, 20});
        gui.setEnabled(true);
        const bool stop = gui.button("Stop", kPlain, {100, 20});
        gui.endArea();
        gui.end();
        return std::pair(run, stop);
    };
    EXPECT_EQ(pass(clickAt({50, 10}), true), std::pair(true, false));
    EXPECT_EQ(pass(clickAt({50, 30}), true), std::pair(false, true));
    EXPECT_EQ(pass(clickAt({150, 10}), true), std::pair(false, false)); // beside it
    EXPECT_EQ(pass(clickAt({50, 10}), false), std::pair(false, false));
    // Besides refusing the click, a disabled button is drawn fainter and left out of buttons().
    EXPECT_LT(textCommand(gui, "Run")->color.a, 1);
    EXPECT_EQ(gui.buttons(), std::vector<std::string>{"Stop"});

    // This press meets a disabled button, so it neither runs it nor counts as found.
    gui.press("Run");
    EXPECT_EQ(pass({}, false), std::pair(false, false));
    EXPECT_FALSE(gui.pressFound());
    gui.press("Run");
    EXPECT_EQ(pass({}, true), std::pair(true, false));
    EXPECT_TRUE(gui.pressFound());
    EXPECT_EQ(pass({}, true), std::pair(false, false)); // a press is used once
}

TEST(Gui, TogglesFlipAndTextFieldsTakeTypingOnceFocused) {
    Gui gui;
    bool on = false;
    std::string name = "Race";
    const auto pass = [&](GuiInput input) {
        gui.begin({800, 600}, input);
        gui.beginArea({0, 0, 200, 200});
        on = gui.toggle(on, " Auto", {0, 20});
        name = gui.textField(name, {0, 20});
        gui.endArea();
        gui.end();
    };
    // The toggle spans y from 0 to 20 and the field 20 to 40, so the later click at y = 25 gives
    // focus without flipping the toggle.
    pass(clickAt({5, 5}));
    EXPECT_TRUE(on);
    GuiInput typing;
    typing.typed = "x";
    pass(typing);
    EXPECT_EQ(name, "Race"); // not focused yet
    pass(clickAt({5, 25}));
    // The input still types "x". Erasing comes first: "Race" becomes "Ra", then "Rax"; the other
    // order would give "Rac".
    typing.erased = 2;
    pass(typing);
    EXPECT_EQ(name, "Rax");
    EXPECT_TRUE(on);
}

TEST(Gui, ScrollViewsClampToTheirContentAndDropWhatLiesOutside) {
    Gui gui;
    Vec2 scroll;
    const auto pass = [&](float wheel) {
        GuiInput input;
        input.pointer = {50, 50};
        input.wheel = wheel;
        gui.begin({800, 600}, input);
        gui.beginArea({0, 0, 200, 100});
        gui.beginScrollView(scroll);
        for (int row = 0; row < 10; ++row) gui.label("Row " + std::to_string(row), kPlain, {0, 20});
        gui.endScrollView();
        gui.endArea();
        gui.end();
    };
    // Ten rows of 20 make 200 in a view of 100, so the offset runs from 0 to 100. Row 5 starts at
    // exactly 100 and is dropped: touching the edge is not enough.
    pass(0);
    EXPECT_TRUE(textCommand(gui, "Row 4"));
    EXPECT_FALSE(textCommand(gui, "Row 5"));
    pass(-100); // far past the end
    EXPECT_EQ(scroll.y, 100);
    // At offset 100, Row 4 ends at exactly 0 and is dropped, while Row 9 moves from 180 to 80.
    EXPECT_FALSE(textCommand(gui, "Row 4"));
    ASSERT_TRUE(textCommand(gui, "Row 9"));
    EXPECT_EQ(textCommand(gui, "Row 9")->rect, Rect(0, 80, 200, 20));
    pass(100);
    EXPECT_EQ(scroll.y, 0);
}

TEST(Gui, TheGlobalScaleReachesRectsTextAndThePointer) {
    Gui gui;
    bool clicked = false;
    // At scale 2 the pointer is at (75, 15), inside the button's 0 to 100 by 10 to 20; unscaled, x
    // = 150 would miss. Commands come out in screen pixels, so the space of 10 becomes y = 20.
    gui.begin({800, 600}, clickAt({150, 30}));
    gui.setScale(2);
    gui.beginArea({0, 0, 200, 200});
    gui.space(10);
    clicked = gui.button("Go", kPlain, {100, 10});
    gui.endArea();
    gui.end();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(textCommand(gui, "Go")->rect, Rect(0, 20, 200, 20));
    EXPECT_EQ(textCommand(gui, "Go")->style.fontSize, 20);
}

TEST(Gui, AReservedPlaceTakesItsSizeAndAPictureComesWhole) {
    Gui gui;
    gui.begin({800, 600}, {});
    gui.beginArea({10, 10, 600, 400});
    const Rect graph = gui.reserve({300, 60});
    gui.label("Below", kPlain);
    gui.endArea();
    gui.end();
    EXPECT_EQ(graph, Rect(10, 10, 300, 60));
    EXPECT_EQ(textCommand(gui, "Below")->rect.y, 70);

    // A wrapped text takes as many lines as its words need in the width, and the next control follows it.
    GuiStyle wrapped = kPlain;
    wrapped.wordWrap = true;
    const float line = kPlain.lineHeight();
    gui.begin({800, 600}, {});
    gui.beginArea({0, 0, 60, 400});
    gui.label("aaaa bbbb cccc dddd", wrapped); // four words of 22 px: two to a line of 60
    gui.label("Next", kPlain);
    gui.endArea();
    gui.end();
    EXPECT_FLOAT_EQ(textCommand(gui, "aaaa bbbb cccc dddd")->rect.height, 2 * line);
    EXPECT_FLOAT_EQ(textCommand(gui, "Next")->rect.y, 2 * line);

    GuiImage image(3, 2);
    const std::vector<Color> pixels = {Color::red(),  Color::red(),  Color::red(),
                                       Color::blue(), Color::blue(), Color::green()};
    // Pixel (x, y) is entry y * 3 + x, so (2, 1) is the sixth, the green one.
    image.setPixels(pixels);
    EXPECT_EQ(image.pixel(2, 1), Color::green()); // row by row from the bottom
    EXPECT_EQ(image.pixel(0, 0), Color::red());
    image.setPixels(std::span(pixels).first(5)); // a wrong count changes nothing
    EXPECT_EQ(image.pixel(2, 1), Color::green());
}

class GuiViewTest : public UiTest {};

TEST_F(GuiViewTest, AFingerPressesAsTheMouseDoesAndPointPicturesStaySharp) {
    const auto view = GuiView::shared();
    GuiImage graph(4, 2);
    graph.pointFilter = true;
    graph.apply();
    int pressed = 0;
    view->drawing.add(view.get(), [&](Gui& gui) {
        gui.beginArea({0, 0, 200, 100});
        if (gui.button("Run", kPlain, {100, 40})) ++pressed;
        gui.endArea();
        gui.image({10, 200, 40, 20}, graph);
    });
    // Subtracting from the height turns the Gui's y = 20, inside the button's 0 to 40, into a
    // finger position.
    const float height = float(Window::size().y);
    SimulatedInput::fingerDown(1, {50, height - 20});
    frame();
    SimulatedInput::fingerUp(1, {50, height - 20});
    frame();
    EXPECT_EQ(pressed, 1);
    Asset<Texture> picture;
    for (const Ref<Picture>& face : Find::all<Picture>())
        if (face->sprite()) picture = face->sprite()->texture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->options().filter, TextureFilter::Nearest);
    takeLog(LogLevel::Warning);
}

TEST_F(GuiViewTest, APanelKeepsTheFingersThatLandOnItFromTheScreenBelow) {
    const auto view = GuiView::shared();
    int clicks = 0;
    ui::button(ui::overlay("Hud", 0, {}), "Photo", Placement::topLeft(20, 20, 60, 30), "FOTO", Color::red(),
               [&] { ++clicks; });
    bool boxed = false;
    GuiStyle box = kPlain;
    box.background = Color(0, 0, 0, 0.9f);
    view->drawing.add(view.get(), [&](Gui& gui) {
        // Drawing nothing while the flag is off lets one callback show both states, with and
        // without a panel over the button.
        if (!boxed) return;
        gui.beginArea({0, 0, 200, 100}, &box);
        gui.label("Results", kPlain);
        gui.endArea();
    });
    // The button spans 20 to 80 across and 20 to 50 down from the top, so this is its centre,
    // which the 200 by 100 box also covers.
    const Vec2 onButton(50, float(Window::size().y) - 35);
    const auto tap = [&] {
        SimulatedInput::fingerDown(1, onButton);
        frame();
        SimulatedInput::fingerUp(1, onButton);
        frame();
    };
    frame();
    tap();
    EXPECT_EQ(clicks, 1);
    boxed = true;
    // A frame runs before the tap so that the box is already shown when the finger lands. It holds
    // a label but no control: the box itself keeps the finger.
    frame();
    tap();
    EXPECT_EQ(clicks, 1);
    boxed = false;
    frame();
    tap();
    EXPECT_EQ(clicks, 2);
    takeLog(LogLevel::Warning);
}

TEST_F(GuiViewTest, ShowsEachPassOnWidgetsAndImagesRowZeroAtTheBottom) {
    const auto view = GuiView::shared();
    EXPECT_EQ(GuiView::shared(), view);
    GuiImage graph(4, 2);
    graph.setPixel(0, 0, Color::red());
    graph.apply();
    std::string status = "Idle";
    const auto draw = [&](Gui& gui) {
        gui.beginArea({10, 10, 200, 100});
        gui.label(status, kPlain, {0, 20.85f}); // an uneven height, as text styles give
        gui.endArea();
        gui.image({10, 200, 40, 20}, graph);
    };
    view->drawing.add(view.get(), draw);
    frame();
    // The callback reads status by reference, so the next frame draws the new text, and no label
    // with the old one may remain.
    status = "Running";
    frame();

    std::vector<std::string> shown;
    Asset<Texture> picture;
    for (const Ref<Label>& label : Find::all<Label>()) shown.push_back(label->text());
    for (const Ref<Picture>& face : Find::all<Picture>())
        if (face->sprite()) picture = face->sprite()->texture();
    EXPECT_THAT(shown, testing::Contains("Running"));
    EXPECT_THAT(shown, testing::Not(testing::Contains("Idle")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().at(0, 0), Color32(Color::red()));
}

} // namespace
