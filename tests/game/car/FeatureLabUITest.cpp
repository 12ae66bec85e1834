/*
 * Drives the lab's panel by the buttons, sliders and search box a player would use, then checks
 * labels, counters and the values behind them. The fixture spawns a car and builds canvas, lab and
 * panel in that order, swapping the lab's entries before the panel is added. The small table's
 * accessors read and write fixture fields, so a test can change a value from either side and see
 * whether the other follows. Panel and lab work over simulated time, so many checks come only
 * after some frames have run. The last group of tests adds a vehicle selector and follows the
 * player's car through a swap.
 */
#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_PhotoMode.h"

#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"
#include "game/car/lab/Vekt_FeatureLabVehicleSelector.h"

namespace {

using Cat = Vekt_FeatureLabCategory;
using Ctx = Vekt_FeatureLabContext;
using C = Vekt_FeatureLabCatalog;
using Row = Vekt_FeatureLabUI::Row;

/// By a path that starts anywhere, as a player finds a button by what is around it.
Ref<Button> buttonNamed(const Component&, std::string_view path) {
    const Ref<SceneObject> found = Find::byName(path);
    // A missing path throws, so the test ends with the path in its message instead of clicking
    // through a null reference.
    if (!found) throw std::runtime_error("no button at " + std::string(path));
    return found->get<Button>();
}

std::string textOf(const Ref<Label>& label) {
    return label ? label->text() : "<none>";
}

/// The test car with a lab and its panel on a screen canvas, as the lab scene holds them.
class FeatureLabUITest : public CarTest {
protected:
    void SetUp() override { spawn("Testes/CarroCompleto"); }

    /// With no entries given, the whole catalogue.
    void open(std::optional<Vekt_FeatureLabEntries> entries = std::nullopt) {
        root = ui::node(ui::overlay("Lab Canvas", 70).get(), "Vekt_FeatureLab");
        lab = root->add<Vekt_FeatureLab>();
        // The list must be in place before the panel is added below. An empty list still counts as
        // given: it replaces the catalogue, while nullopt keeps it.
        if (entries) lab->SetEntries(*entries);
        panel = root->add<Vekt_FeatureLabUI>();
        run(0.2);
    }

    /// A small table of every kind, in two categories, whose values live here.
    void openSmall() {
        Vekt_FeatureLabEntries entries;
        entries.push_back(C::T(
            "flag", Cat::Engine, "Flag", "A flag.", [this](const Ctx&) { return flag; },
            [this](const Ctx&, bool v) { flag = v; }, nullptr, "", ""));
        // The range is 0 to 10 and the format keeps one decimal, so 7.25 is shown as "7.3 Nm".
        entries.push_back(C::S(
            "knob", Cat::Engine, "Knob", "A knob.", [this](const Ctx&) { return knob; },
            [this](const Ctx&, float v) { knob = v; }, "Nm", "0.0", 0, 10, nullptr, "", "Test Car"));
        // The value is an index into the three labels: 0 is "One" and 2 is "Three".
        entries.push_back(C::E(
            "mode", Cat::Engine, "Mode", "", {"One", "Two", "Three"}, [this](const Ctx&) { return mode; },
            [this](const Ctx&, int32_t v) { mode = v; }, nullptr, "", ""));
        entries.push_back(C::R(
            "text", Cat::Wheels, "Text", "", [this](const Ctx&) { return readout; }, nullptr, "", ""));
        entries.push_back(C::A(
            "kick", Cat::Wheels, "Kick", "", "Go",
            [this](const Ctx&) {
                // The throw comes before the count, so a failed run leaves kicks as it was.
                if (kickFails) throw std::runtime_error("stuck");
                ++kicks;
            },
            [this](const Ctx&) { return std::to_string(kicks) + " kicks"; }, nullptr, "", ""));
        // Bound to the same flag as the first entry, but its test always says no. The reason text
        // after the test is what the row's card has to show.
        entries.push_back(C::T(
            "gated", Cat::Wheels, "Gated", "", [this](const Ctx&) { return flag; },
            [this](const Ctx&, bool v) { flag = v; }, [](const Ctx&) { return false; }, "Needs a trailer", ""));
        open(entries);
    }

    // The id must belong to an entry of the open table, since the row comes back as a reference.
    // It is the panel's own Row, so its address can be compared with Expanded().
    Row& row(std::string_view id) {
        Row* found = panel->FindRow(id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    bool shown(std::string_view id) { return row(id).root->object()->activeSelf(); }
    // This path starts at the lab's root, unlike those given to buttonNamed.
    Ref<UiGroup> group(std::string_view path) { return root->transform()->find(path)->get<UiGroup>(); }

    Ref<UiRect> root;
    Ref<Vekt_FeatureLab> lab;
    Ref<Vekt_FeatureLabUI> panel;
    // The small table's accessors reach these through the captured fixture. googletest builds a
    // new fixture for each test, so every test starts from these values, and 2 is what a reset of
    // the knob must bring back.
    bool flag = false;
    float knob = 2;
    int32_t mode = 0;
    std::string readout = "short";
    int kicks = 0;
    bool kickFails = false;
};

TEST_F(FeatureLabUITest, TheCatalogueOpensOnAssistsAndTheSearchCrossesEveryTab) {
    open();
    // The totals are written out on purpose: an entry added to the catalogue changes 147, and one
    // added to the opening tab changes 25 as well.
    ASSERT_EQ(panel->Rows().size(), 147u);
    EXPECT_TRUE(panel->PanelVisible());
    EXPECT_EQ(panel->CounterText(), "25 / 147");

    buttonNamed(*panel, "Rail/Cat_Damage")->click();
    // Kept as text rather than a fixed number, to be compared again once the search has been
    // cleared.
    const std::string damage = panel->CounterText();
    EXPECT_NE(damage, "25 / 147");

    panel->Search()->setText("brake");
    int matches = 0;
    std::set<Cat> categories;
    // Counts the rows really switched on, so the counter is checked against what the list shows
    // and not against another fixed number.
    for (const auto& r : panel->Rows())
        if (r->root->object()->activeSelf()) {
            ++matches;
            categories.insert(r->entry->category);
        }
    EXPECT_EQ(panel->CounterText(), std::to_string(matches) + " / 147");
    EXPECT_GT(categories.size(), 1u) << "a search reaches beyond the tab";

    // Clearing returns to the tab last chosen; blanks trim to nothing but still offer the clear button.
    buttonNamed(*panel, "Panel/Search/Clear")->click();
    EXPECT_EQ(panel->CounterText(), damage);
    panel->Search()->setText("   ");
    EXPECT_EQ(panel->CounterText(), damage);
    EXPECT_TRUE(root->transform()->find("Panel/Search/Clear")->object()->activeSelf());

    // A tab empties the search.
    panel->Search()->setText("abs");
    buttonNamed(*panel, "Rail/Cat_Assists")->click();
    EXPECT_EQ(panel->Search()->text(), "");
    EXPECT_EQ(panel->CounterText(), "25 / 147");
}

TEST_F(FeatureLabUITest, EveryRowOfTheCatalogueReadsTheTestCarWithoutABindingError) {
    open();
    panel->Search()->setText(" ");
    for (const auto& r : panel->Rows()) {
        // Rows outside the current tab are hidden, so each is switched on by hand before its
        // refresh. That way the whole catalogue is read, not just one tab.
        r->root->object()->setActive(true);
        panel->RefreshRow(*r);
        // rfind with position 0 can only match at the very start, so this asks whether the text
        // begins with the error prefix.
        EXPECT_EQ(textOf(r->cardReason).rfind("binding error", 0), std::string::npos)
            << r->entry->id << ": " << textOf(r->cardReason);
    }
}

TEST_F(FeatureLabUITest, ControlsWriteTheCarAndRefreshesNeverWriteBack) {
    openSmall();
    buttonNamed(*panel, "Rail/Cat_Engine")->click();
    // Flag, knob and mode are the three Engine entries out of six.
    ASSERT_EQ(panel->CounterText(), "3 / 6");

    row("flag").toggle->setOn(true);
    EXPECT_TRUE(flag);
    row("knob").slider->setValue(7.25f);
    EXPECT_EQ(knob, 7.25f);
    EXPECT_EQ(textOf(row("knob").valueLabel), "7.3 Nm");

    // The car changes under the panel: the tick shows it, and writes nothing back.
    knob = 3;
    flag = false;
    run(0.25);
    EXPECT_EQ(row("knob").slider->value(), 3);
    EXPECT_FALSE(row("flag").toggle->isOn());
    EXPECT_EQ(knob, 3);

    // Enums wrap both ways; a value past the labels shows the last.
    buttonNamed(*panel, "Row_mode/Head/Ctrl/Prev")->click();
    EXPECT_EQ(mode, 2);
    buttonNamed(*panel, "Row_mode/Head/Ctrl/Next")->click();
    EXPECT_EQ(mode, 0);
    mode = 9;
    panel->RefreshRow(row("mode"));
    EXPECT_EQ(textOf(row("mode").enumLabel), "Three");
    buttonNamed(*panel, "Row_mode/Head/Ctrl/Next")->click();
    // The step counts from the real value 9 and not from the label shown: 13 % 3 = 1, where a step
    // from "Three" would have given 0.
    EXPECT_EQ(mode, (9 + 1 + 3) % 3);
}

TEST_F(FeatureLabUITest, ActionsReadoutsAndFailuresShowOnTheirRows) {
    openSmall();
    buttonNamed(*panel, "Rail/Cat_Wheels")->click();
    buttonNamed(*panel, "Row_kick/Head/Ctrl/Run")->click();
    EXPECT_EQ(kicks, 1);
    // The escapes are the UTF-8 bytes of a long dash.
    EXPECT_EQ(textOf(panel->ToastLabel()), "Kick \xE2\x80\x94 done");
    EXPECT_EQ(textOf(row("kick").statusLabel), "1 kicks");
    // From here the action throws. The panel has to catch it and put the exception's message into
    // the toast.
    kickFails = true;
    buttonNamed(*panel, "Row_kick/Head/Ctrl/Run")->click();
    EXPECT_EQ(textOf(panel->ToastLabel()), "Kick failed: stuck");

    // 24 characters fit the row; 25 go to the card.
    readout = std::string(24, 'x');
    panel->RefreshRow(row("text"));
    EXPECT_EQ(textOf(row("text").valueLabel), readout);
    EXPECT_FALSE(row("text").cardReadout->object()->activeSelf());
    readout = std::string(25, 'y');
    panel->RefreshRow(row("text"));
    EXPECT_EQ(textOf(row("text").valueLabel), "Click to read >");
    EXPECT_EQ(textOf(row("text").cardReadout), readout);
    EXPECT_TRUE(row("text").cardReadout->object()->activeSelf());

    // An entry whose test fails is dimmed with its reason; a failing accessor names its error and the panel goes on.
    EXPECT_FLOAT_EQ(row("gated").group->opacity(), 0.45f);
    EXPECT_EQ(textOf(row("gated").cardReason), "Needs a trailer");
    EXPECT_FALSE(row("gated").ctrlGroup->interactable());
    readout.clear();
    // Swaps the reader of a live entry for one that throws. The cast is unchecked and holds only
    // because "text" was built as a readout.
    static_cast<Vekt_FeatureLabReadout&>(*row("text").entry).read = [](const Ctx&) -> std::string {
        throw std::runtime_error("no part");
    };
    panel->RefreshRow(row("text"));
    EXPECT_EQ(textOf(row("text").cardReason), "binding error: no part");
    // The read failed before there was a new text, so the label keeps what the last good refresh
    // wrote, although readout is empty by now.
    EXPECT_EQ(textOf(row("text").valueLabel), "Click to read >");
    // Lets the panel tick on with the failing row in its list. The count is still 1 because the
    // failed kick was never added.
    run(0.3);
    EXPECT_EQ(textOf(row("kick").statusLabel), "1 kicks");
}

TEST_F(FeatureLabUITest, WithoutACarTheOverlayCoversRowsThatChangeNothing) {
    openSmall();
    // The lab has to notice that the car is gone, hence the run before the checks.
    Vekt::DeRegisterPlayerVehicle();
    run(0.3);
    ASSERT_FALSE(lab->HasVehicle());
    EXPECT_FLOAT_EQ(group("Panel/EmptyState")->opacity(), 1);
    // Touchable as well as opaque, so the overlay takes the clicks meant for the rows beneath it.
    EXPECT_TRUE(group("Panel/EmptyState")->touchable());
    buttonNamed(*panel, "Rail/Cat_Engine")->click();
    EXPECT_FLOAT_EQ(row("knob").group->opacity(), 0.45f);

    // The controls are worked directly, past the overlay, so it is the write itself that must be
    // held back. The three values stay at the fixture's defaults.
    row("flag").toggle->setOn(true);
    row("knob").slider->setValue(9);
    buttonNamed(*panel, "Row_mode/Head/Ctrl/Next")->click();
    EXPECT_FALSE(flag);
    EXPECT_EQ(knob, 2);
    EXPECT_EQ(mode, 0);
    buttonNamed(*panel, "ResetAll")->click();
    EXPECT_EQ(textOf(panel->ToastLabel()), "All features reset");
}

TEST_F(FeatureLabUITest, ResetsPutBackTheCarsValuesAndSayWhatTheyDid) {
    openSmall();
    run(0.2); // the lab captures two steps after the car arrives
    buttonNamed(*panel, "Rail/Cat_Engine")->click();
    // The controls move only after the capture; moved earlier, 8 could be taken for the car's own
    // value.
    row("knob").slider->setValue(8);
    row("flag").toggle->setOn(true);

    // The row's Reset button sits on its card, so the head is clicked first to open it.
    buttonNamed(*panel, "Row_knob/Head")->click();
    buttonNamed(*panel, "Row_knob/Card/Reset")->click();
    EXPECT_EQ(knob, 2);
    EXPECT_EQ(textOf(panel->ToastLabel()), "Knob reset");
    buttonNamed(*panel, "ResetCategory")->click();
    EXPECT_FALSE(flag);
    EXPECT_EQ(textOf(panel->ToastLabel()), "Category reset");
    // Set directly and not through the slider: a reset restores the captured 2 whoever made the
    // change.
    knob = 5;
    buttonNamed(*panel, "ResetAll")->click();
    EXPECT_EQ(knob, 2);
    EXPECT_EQ(textOf(panel->ToastLabel()), "All features reset");
}

TEST_F(FeatureLabUITest, OneCardOpensAtATimeAndTheFilterClosesIt) {
    openSmall();
    buttonNamed(*panel, "Rail/Cat_Engine")->click();
    buttonNamed(*panel, "Row_flag/Head")->click();
    EXPECT_EQ(panel->Expanded(), &row("flag"));
    buttonNamed(*panel, "Row_knob/Head")->click();
    EXPECT_EQ(panel->Expanded(), &row("knob"));
    EXPECT_FALSE(row("flag").card->object()->activeSelf());
    // A second click on the open row's head closes it, leaving no card expanded.
    buttonNamed(*panel, "Row_knob/Head")->click();
    EXPECT_EQ(panel->Expanded(), nullptr);
    EXPECT_FALSE(row("knob").card->object()->activeSelf());

    buttonNamed(*panel, "Row_knob/Head")->click();
    // The search leaves the knob's row out, and an expanded row that is filtered away must not
    // stay expanded.
    panel->Search()->setText("mode");
    EXPECT_EQ(panel->Expanded(), nullptr);
    EXPECT_FALSE(row("knob").card->object()->activeSelf());
    // A closed card is only switched off, not destroyed, so its hint can still be found.
    EXPECT_NE(root->transform()->find("Panel/List/Viewport/Content/Row_knob/Card/Hint"), nullptr);
}

TEST_F(FeatureLabUITest, TheKeyTheButtonsAndATypedSearchOpenAndCloseThePanel) {
    openSmall();
    const Ref<UiGroup> panelGroup = group("Panel");
    const auto features = [&] { return root->transform()->find("FeaturesButton")->object()->activeSelf(); };
    EXPECT_FALSE(features());
    // Stands in for the key press. The panel acts on it during the next frame.
    Vekt_InputManager::FeatureLab();
    frame();
    EXPECT_FALSE(panel->PanelVisible());
    // The panel is hidden by opacity and touch rather than by switching its object off. Both must
    // change, or an invisible panel would still take clicks.
    EXPECT_FLOAT_EQ(panelGroup->opacity(), 0);
    EXPECT_FALSE(panelGroup->touchable());
    EXPECT_TRUE(features());
    buttonNamed(*panel, "FeaturesButton")->click();
    frame();
    EXPECT_TRUE(panel->PanelVisible());
    EXPECT_FALSE(features());
    buttonNamed(*panel, "Panel/Header/Close")->click();
    EXPECT_FALSE(panel->PanelVisible());

    // Closing gives the keyboard back.
    panel->SetPanelVisible(true);
    // With focus left in a hidden search box, the game would go on believing that the player is
    // typing.
    panel->Search()->focus();
    EXPECT_TRUE(Vekt_InputManager::IsTypingInInputField());
    panel->TogglePanel();
    EXPECT_FALSE(panel->Search()->focused());
}

TEST_F(FeatureLabUITest, PhotoModeHidesThePanelAndItsButtonAndGivesThemBackAsTheyWere) {
    content::addCarCameras(nullptr);
    // The rig is looked for among inactive objects too, then switched on and given the car to
    // follow.
    const Ref<Vekt_Camera> rig = Find::first<Vekt_Camera>(Inactive::Include);
    rig->object()->setActive(true);
    rig->SetTarget(car);
    openSmall();
    const Ref<UiGroup> panelGroup = group("Panel");
    const auto features = [&] { return root->transform()->find("FeaturesButton")->object()->activeSelf(); };
    // Both states are tried, since a panel that was closed beforehand must not be opened by
    // leaving photo mode.
    for (const bool open : {true, false}) {
        panel->SetPanelVisible(open);
        frame();
        Vekt::EnterPhotoMode();
        ASSERT_TRUE(Vekt_PhotoMode::IsActive());
        frame();
        EXPECT_FLOAT_EQ(panelGroup->opacity(), 0);
        EXPECT_FALSE(panelGroup->touchable());
        EXPECT_FALSE(features());
        // Photo mode hides the panel without touching the player's choice, and that choice decides
        // what comes back.
        EXPECT_EQ(panel->PanelVisible(), open);
        Vekt::ExitPhotoMode();
        frame();
        EXPECT_FLOAT_EQ(panelGroup->opacity(), open ? 1 : 0);
        EXPECT_EQ(features(), !open);
    }
}

TEST_F(FeatureLabUITest, ASecondToastReplacesTheFirstAndKeepsItsWholeTime) {
    openSmall();
    const Ref<UiGroup> box = group("Toast");
    panel->ShowToast("first");
    run(1.5);
    panel->ShowToast("second");
    EXPECT_EQ(textOf(panel->ToastLabel()), "second");
    // This is 3.5 seconds after the first toast. A toast begins to fade between 2 and 2.4 seconds
    // and is gone by 3, so the box would be empty by now if the first one's time still counted.
    run(2.0);
    EXPECT_FLOAT_EQ(box->opacity(), 1);
    run(0.4);
    EXPECT_LT(box->opacity(), 1);
    run(0.6);
    EXPECT_FLOAT_EQ(box->opacity(), 0);
}

// The selector's bar and car swap.

class FeatureLabSelectorTest : public FeatureLabUITest {
protected:
    // Read afresh at each call, because a swap leaves the fixture's car pointing at the old one.
    Ref<Vekt_CarController> player() const { return Vekt_SceneManager::Instance()->activePlayerVehicle; }
};

TEST_F(FeatureLabSelectorTest, AClickReplacesTheCarInPlaceKeepingHeadingAndSpeed) {
    open(Vekt_FeatureLabEntries{});
    const Ref<Vekt_CarController> sabre = templateOf("sabre");
    const Ref<Vekt_FeatureLabVehicleSelector> pick =
        SceneObject::create("Selector")->add<Vekt_FeatureLabVehicleSelector>();
    const Ref<Vekt_CarController> testCar =
        Resources::loadTemplate("Veiculos/Testes/CarroCompleto")->get<Vekt_CarController>();
    // The null in the middle gets no button, yet the others keep their list index: Vehicle_0 and
    // Vehicle_2. An empty name, or a name list shorter than the cars, falls back to the template's
    // object name.
    pick->vehiclePrefabs = {testCar, nullptr, sabre};
    pick->displayNames = {"", "Missing"};
    frame(2);
    // The car was there first: nothing spawned, nothing highlighted.
    EXPECT_EQ(pick->SelectedIndex(), -1);
    ASSERT_EQ(pick->Buttons().size(), 2u);
    EXPECT_NE(root->transform()->find("SelectorBar/Bg/Vehicle_0"), nullptr);
    EXPECT_NE(root->transform()->find("SelectorBar/Bg/Vehicle_2"), nullptr);
    EXPECT_EQ(pick->DisplayName(0), testCar->object()->name());
    EXPECT_EQ(pick->DisplayName(2), sabre->object()->name());

    car->transform()->setRotation(Quat::euler(0, 70, 0));
    ASSERT_TRUE(reach(80));
    const Ref<Vekt_CarController> old = player();
    // Copied before the click, since the old car is destroyed by the swap.
    const Vec3 where = old->transform()->position();
    const Vec3 velocity = old->Rigid()->velocity();
    const float heading = old->transform()->eulerAngles().y;
    buttonNamed(*pick, "/Lab Canvas/Vekt_FeatureLab/SelectorBar/Bg/Vehicle_2")->click();
    const Ref<Vekt_CarController> now = player();
    ASSERT_TRUE(now);
    EXPECT_NE(now, old);
    // The new car is set down half a metre higher. No frame runs between the click and these
    // checks, so physics has not yet moved it.
    EXPECT_LT(distance(now->transform()->position(), where + Vec3(0, 0.5f, 0)), 1e-3f);
    // The difference is taken around the circle, so headings of 359.99 and 0.01 degrees count as
    // close.
    EXPECT_NEAR(math::deltaAngle(now->transform()->eulerAngles().y, heading), 0, 0.01f);
    EXPECT_LT(distance(now->Rigid()->velocity(), velocity), 1e-3f);
    EXPECT_EQ(pick->SelectedIndex(), 2);
    EXPECT_EQ(textOf(panel->ToastLabel()), sabre->object()->name() + " spawned");
    frame(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(Find::all<Vekt_CarController>().size(), 1u) << "never two cars, never none";

    // Bad indices change nothing.
    pick->Spawn(1);
    pick->Spawn(3);
    pick->Spawn(-1);
    EXPECT_EQ(player(), now);
}

TEST_F(FeatureLabSelectorTest, TheFirstCarGoesToTheOriginWithoutASpawnPointOrACar) {
    destroyNow(car->object());
    Vekt::DeRegisterPlayerVehicle();
    frame();
    const Ref<Vekt_FeatureLabVehicleSelector> pick =
        SceneObject::create("Selector")->add<Vekt_FeatureLabVehicleSelector>();
    frame();
    EXPECT_FALSE(player()) << "an empty list spawns nothing";
    // Removed so that only the second selector is left to act.
    destroyNow(pick->object());
    const Ref<Vekt_FeatureLabVehicleSelector> first =
        SceneObject::create("Selector")->add<Vekt_FeatureLabVehicleSelector>();
    // The list is filled after the component is added but before its first frame, which is when
    // the selector spawns.
    first->vehiclePrefabs = {templateOf("sabre")};
    frame();
    ASSERT_TRUE(player());
    EXPECT_LT(distance(player()->transform()->position(), Vec3(0, 1.5f, 0)), 0.01f) << "a frame's fall at most";
    EXPECT_EQ(first->SelectedIndex(), 0);
}

TEST_F(FeatureLabSelectorTest, APanelLateBy200FramesGetsTheBarAndOneLateBy400DoesNot) {
    // Here the selector comes first and the panel some frames later, the reverse of the tests
    // above. The selector gives up waiting somewhere between the two delays.
    const auto late = [&](int frames) {
        const Ref<Vekt_FeatureLabVehicleSelector> pick =
            SceneObject::create("Selector")->add<Vekt_FeatureLabVehicleSelector>();
        pick->vehiclePrefabs = {templateOf("sabre")};
        frame(frames);
        open(Vekt_FeatureLabEntries{});
        frame(3);
        const bool got = !pick->Buttons().empty();
        // The root's parent is the canvas, so lab and panel go with it and the second call does
        // not find the first one's panel.
        destroyNow(root->transform()->parent()->object());
        destroyNow(pick->object());
        frame();
        return got;
    };
    EXPECT_TRUE(late(200));
    EXPECT_FALSE(late(400));
}

} // namespace
