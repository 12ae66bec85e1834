#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"
#include "game/car/lab/Vekt_FeatureLabPillVisual.h"
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"

namespace {

using Factory = Vekt_FeatureLabUIFactory;
using Pill = Vekt_FeatureLabPillVisual;

class FeatureLabUIFactoryTest : public UiTest {
protected:
    /// A pill at the screen's centre, in a row of its own.
    Ref<Toggle> pill() {
        row = Factory::Rect("Row", screen.get());
        row->setSize({400, 60});
        const Ref<Toggle> made = Factory::Pill("Pill", row.get());
        frame();
        return made;
    }
    static float knobX(const Ref<Toggle>& toggle) { return toggle->get<Pill>()->knob->uiRect()->position().x; }

    Ref<UiRect> row;
};

TEST_F(FeatureLabUIFactoryTest, APillSnapsWhenShownAndOtherwiseSlidesAnEighthOfASecondOfRealTime) {
    const Ref<Toggle> toggle = pill();
    EXPECT_EQ(knobX(toggle), Pill::KnobXOff);

    // Switched on while its row is hidden: on at once when shown.
    row->object()->setActive(false);
    toggle->setOn(true);
    row->object()->setActive(true);
    frame();
    EXPECT_EQ(knobX(toggle), Pill::KnobXOn);
    EXPECT_EQ(toggle->get<Pill>()->knob->color(), Factory::Accent);

    // Slow motion does not slow it.
    Time::setScale(0.1f);
    frame();
    toggle->setOn(false);
    frame(3); // 3/60 s moves the blend 0.4 of the way
    const float halfway = knobX(toggle);
    EXPECT_GT(halfway, Pill::KnobXOff);
    EXPECT_LT(halfway, Pill::KnobXOn);
    // Back again before the end: it turns from where it is.
    toggle->setOn(true);
    frame();
    EXPECT_GT(knobX(toggle), halfway);
    EXPECT_LT(knobX(toggle), Pill::KnobXOn);
    frame(8);
    EXPECT_EQ(knobX(toggle), Pill::KnobXOn);
    EXPECT_EQ(toggle->get<Pill>()->track->color(), Pill::TrackOn);
}

TEST_F(FeatureLabUIFactoryTest, TextsLetPointersThroughToTheControlsUnderThem) {
    const Ref<Button> button =
        Factory::TextButton("Reset", screen.get(), "RESET ALL", Factory::RowBg, Factory::TextMain, 14);
    button->uiRect()->setSize({300, 80});
    int clicks = 0;
    button->clicked.add(this, [&] { ++clicks; });
    const Ref<Label> over = Factory::Text("Note", screen.get(), "over the button", 20, Factory::TextDim,
                                          TextAlign::Center, Factory::FontStyle::Bold);
    over->uiRect()->setSize({300, 80});
    frame();
    tap({500, 300}); // the middle of the screen, on both texts
    EXPECT_EQ(clicks, 1);

    const Ref<Toggle> toggle = pill();
    tap({500, 300});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(FeatureLabUIFactoryTest, TheControlsWork) {
    const Ref<Slider> slider = Factory::HSlider("Slider", screen.get());
    slider->uiRect()->setSize({400, 30});
    slider->setRange(10, 240);
    frame();
    tap({500 + 200 * 0.5f - 9 * 0.5f, 300}); // three quarters along, less half the handle's width
    EXPECT_NEAR(slider->fraction(), 0.75f, 0.03f);
    EXPECT_EQ(slider->handle()->rect().height, 30);
    // Arrow keys do not move it.
    const float before = slider->value();
    SimulatedInput::key(Key::Right, true);
    frame();
    SimulatedInput::key(Key::Right, false);
    frame();
    EXPECT_EQ(slider->value(), before);

    const Ref<TextField> field = Factory::Field("Search", screen.get(), "Search all features...");
    field->uiRect()->setSize({400, 40});
    field->uiRect()->setPosition({0, 200});
    frame();
    tap({500, 500});
    EXPECT_TRUE(TextField::anyFocused());
    SimulatedInput::type("abs");
    frame();
    EXPECT_EQ(field->text(), "abs");
}

TEST_F(FeatureLabUIFactoryTest, AScrollsContentIsAsTallAsItsRows) {
    Ref<UiRect> content;
    const Ref<ScrollView> view = Factory::Scroll("List", screen.get(), content);
    Factory::Fill(view->uiRect());
    Factory::VLayout(content, 4, 6, true);
    for (int i = 0; i < 30; ++i) {
        const Ref<Picture> rowFace = Factory::Panel("Row", content.get(), Factory::RowBg);
        rowFace->add<LayoutHint>()->height = {40, 40, -1};
    }
    Layout::settle(screen.get());
    EXPECT_EQ(content->height(), 30 * 40 + 29 * 4 + 2 * 6);
    EXPECT_EQ(content->width(), 1000);
    // Clamped at the ends: a drag up from the top stays within the rows.
    view->setVerticalFraction(1);
    frame();
    press(0, {500, 300});
    move(0, {500, 100});
    lift(0, {500, 100});
    frame(30);
    EXPECT_LE(view->scrollFraction().y, 1);
    EXPECT_GE(view->scrollFraction().y, 0);
}

} // namespace
