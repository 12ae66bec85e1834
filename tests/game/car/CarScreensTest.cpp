/*
 * Checks what the car's screens display: dashboards, gauge styles, upgrade rows, tabs, telemetry,
 * graphs, button transitions and themes. Many of the car tests write the car's fields directly and
 * then call AfterUpdate() or onUpdate() themselves, so the widgets read those values before a
 * simulation step can overwrite them. Where a component works on its own, the tests advance it
 * with frame() or run() instead. The later fixtures build their widgets on a bare canvas and need
 * no car.
 */
#include "CarTest.h"

#include "content/cars/driving/CarDamage.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Engine.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Handling.h"
#include "game/car/customization/panels/Vekt_UI_CustomizationPanel.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/ui/Vekt_UIManager.h"
#include "game/car/ui/Vekt_UI_ModernDashboard.h"
#include "game/car/ui/Vekt_Visual_Dashboard.h"
#include "game/car/ui/dashboard/Vekt_UI_DashboardSlider.h"
#include "game/car/ui/telemetry/Vekt_Telemetry.h"
#include "game/car/ui/telemetry/Vekt_UIGraph.h"
#include "game/car/ui/theme/Vekt_UI_ButtonTransition.h"
#include "game/car/ui/theme/Vekt_UI_ThemeApplier.h"
#include "game/vehicles/Frota.h"

namespace {

class CarScreensTest : public CarTest {
protected:
    void SetUp() override {
        // The constant is a full resource path, but templateOf() puts the folder in front itself,
        // so those nine characters are cut off first. A failed assertion below ends the test
        // before its body runs, so the bodies can use `dash` unchecked.
        spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
        dash = Find::first<Vekt_UI_ModernDashboard>();
        ASSERT_TRUE(dash);
    }
    static Ref<Vekt_SceneManager> manager() { return Vekt_SceneManager::Instance(); }
    bool rootsShown() const {
        for (const Ref<SceneObject>& root : dash->hudRoots)
            if (!root->activeSelf()) return false;
        return true;
    }

    Ref<Vekt_UI_ModernDashboard> dash;
};

TEST_F(CarScreensTest, TheDashboardShowsSpeedGearAndRevs) {
    car->currentGear = 0;
    car->direction = 1;
    car->NGearNow = false;
    car->engineRPM = 12000;
    dash->AfterUpdate();
    EXPECT_EQ(dash->gearText->text(), "D1");
    // The fill starts at 60 degrees and sweeps 240 more, out of 360. A full share of the revs
    // gives (240 + 60) / 360; further down, 0.25 of a maximum held at 1 gives (60 + 60) / 360, one
    // third.
    EXPECT_NEAR(dash->rpmFill->fillAmount(), 300.f / 360, 1e-5);
    EXPECT_NEAR(math::deltaAngle(0, dash->analogNeedlePivot->transform()->localEulerAngles().z), -120, 1e-3);
    EXPECT_EQ(dash->speedUnitText->text(), "KM/H");

    // Reverse and neutral are both set here, and the expected letter shows that reverse wins.
    car->direction = -1;
    car->NGearNow = true;
    dash->maxRPM = 0.5f; // treated as 1
    car->engineRPM = 0.25f;
    dash->AfterUpdate();
    EXPECT_EQ(dash->gearText->text(), "R");
    EXPECT_NEAR(dash->rpmFill->fillAmount(), (0.25f * 240 + 60) / 360, 1e-5);

    // The plain manager writes the gear bare and the unit without a slash.
    const Ref<Vekt_UIManager> plain = SceneObject::create("Plano")->add<Vekt_UIManager>();
    plain->gearText = ui::label(plain, "Marcha", Placement::fill(), "", 20);
    plain->speedText = ui::label(plain, "Velocidade", Placement::fill(), "", 20);
    plain->speedUnitText = ui::label(plain, "Unidade", Placement::fill(), "", 20);
    car->direction = 1;
    car->NGearNow = false;
    plain->AfterUpdate();
    EXPECT_EQ(plain->gearText->text(), "1");
    EXPECT_EQ(plain->speedUnitText->text(), "KMH");
    // The unit lives in a shared settings instance, so it is put back at the end. Speed is shown
    // without its sign: -100 km/h is 62.1 mph and reads as 62.
    Vekt_RuntimeSettings::VektSettingsInstance()->useMPH = true;
    car->speed = -100;
    plain->AfterUpdate();
    EXPECT_EQ(plain->speedText->text(), "62");
    EXPECT_EQ(plain->speedUnitText->text(), "MPH");
    Vekt_RuntimeSettings::VektSettingsInstance()->useMPH = false;
}

// Hiding has to remember which roots it switched off itself. Root 0 was shown and must return;
// root 1 was hidden beforehand and must not. The update in the middle of photo mode must not
// replace that memory with the hidden state, or root 0 would stay off.
TEST_F(CarScreensTest, AHiddenHudComesBackAfterPhotoMode) {
    dash->hudRoots[1]->setActive(false); // one that was already hidden stays so
    car->canControl = false;
    manager()->disableUIWhenNoPlayerVehicle = true;
    dash->AfterUpdate();
    EXPECT_FALSE(dash->hudRoots[0]->activeSelf());
    EXPECT_TRUE(dash->hudHidden);

    const Ref<Camera> eye = SceneObject::create("Olho")->add<Camera>();
    eye->object()->setTag(Camera::kMainTag);
    Vekt_PhotoMode::Instance()->EnterPhotoMode();
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    dash->AfterUpdate();
    Vekt_PhotoMode::Instance()->ExitPhotoMode();
    car->canControl = true;
    dash->AfterUpdate();
    EXPECT_TRUE(dash->hudRoots[0]->activeSelf());
    EXPECT_FALSE(dash->hudRoots[1]->activeSelf());
    EXPECT_FALSE(dash->hudHidden);
}

TEST_F(CarScreensTest, TheGaugeStyleIsClampedAndRemembered) {
    // Styles run from 0 to 3, so 7 is held to 3. The roots, the stored preference and the dropdown
    // must agree on the held value, not on the 7.
    dash->SetGaugeStyle(7);
    EXPECT_EQ(dash->gaugeStyle, Vekt_UI_ModernDashboard::GaugeStyle::Minimal);
    for (size_t k = 0; k < dash->gaugeStyleRoots.size(); ++k) EXPECT_EQ(dash->gaugeStyleRoots[k]->activeSelf(), k == 3);
    EXPECT_EQ(Settings::getInt(Vekt_UI_ModernDashboard::gaugeStylePrefKey), 3);
    EXPECT_EQ(dash->gaugeStyleDropdown->value(), 3);
}

TEST_F(CarScreensTest, AStoredGaugeStyleOutOfRangeIsWarnedOfAndHeldToTheNearest) {
    struct Case {
        int stored;
        Vekt_UI_ModernDashboard::GaugeStyle read;
        int warnings;
    };
    using enum Vekt_UI_ModernDashboard::GaugeStyle;
    for (const Case& c :
         {Case{2, Digital, 0}, Case{7, Minimal, 1}, Case{-1, Radial, 1}, Case{2147483647, Minimal, 1}}) {
        Settings::setInt(Vekt_UI_ModernDashboard::gaugeStylePrefKey, c.stored);
        // The stored style is read again when the object is switched back on, so these two calls
        // make the dashboard take up the value just written.
        dash->object()->setActive(false);
        dash->object()->setActive(true);
        EXPECT_EQ(dash->gaugeStyle, c.read) << c.stored;
        EXPECT_EQ(takeLog(LogLevel::Warning, "Vekt_ModernGaugeStyle held"), c.warnings) << c.stored;
        EXPECT_EQ(dash->gaugeStyleDropdown->value(), int(c.read)) << c.stored;
    }
}

TEST_F(CarScreensTest, AnEngagedAidPulsesBetweenFortyPercentAndFull) {
    std::vector<Ref<Graphic>> lamp{ui::panel(dash, "Lampada", Placement::fill(), Color::white())};
    float lowest = 1, highest = 0;
    for (int i = 0; i < 40; ++i) {
        dash->SetIndicator(lamp, true);
        // Turns the colour into a position between idle, 0, and active, 1. That needs two colours
        // with different red, or the division would be by zero. The loop has to run long enough to
        // meet both a low and a high point of the pulse.
        const float share = (lamp[0]->color().r - dash->indicatorIdleColor.r) /
                            (dash->indicatorActiveColor.r - dash->indicatorIdleColor.r);
        lowest = std::min(lowest, share), highest = std::max(highest, share);
        frame();
    }
    EXPECT_NEAR(lowest, 0.4f, 0.05f);
    EXPECT_NEAR(highest, 1, 0.05f);
    // No frame passes before the check, so switching off must write the idle colour at once, not
    // fade to it.
    dash->SetIndicator(lamp, false);
    EXPECT_EQ(lamp[0]->color(), dash->indicatorIdleColor);
}

TEST_F(CarScreensTest, ThePlainManagerFollowsThePlayersCar) {
    const Ref<Vekt_UIManager> plain = SceneObject::create("Plano")->add<Vekt_UIManager>();
    plain->dashboard = SceneObject::create("Painel", plain->object());
    Vekt_UIManager::SpeedOMeter& meter = plain->speedometer;
    meter.needle = SceneObject::create("Agulha", plain->object());
    manager()->disableUIWhenNoPlayerVehicle = true;
    car->engineRPM = 8000;
    plain->AfterUpdate();
    // Angles can come back wrapped, with -196 reading as 164; comparing through deltaAngle makes
    // the two equal.
    EXPECT_NEAR(math::deltaAngle(-196, meter.needle->transform()->localEulerAngles().z), 0, 1e-2);
    Vekt::DeRegisterPlayerVehicle();
    frame();
    plain->AfterUpdate();
    EXPECT_FALSE(plain->dashboard->activeSelf());
    Vekt::RegisterPlayerVehicle(car);
    frame();
    plain->AfterUpdate();
    EXPECT_TRUE(plain->dashboard->activeSelf());
}

TEST_F(CarScreensTest, CabinNeedlesAndTheGearLever) {
    Vekt_Visual_Dashboard::RPMDial dial;
    dial.dial = SceneObject::create("Mostrador");
    dial.Init();
    // 8000 rpm turns the dial by -400 degrees, 0.05 for each rpm, which is more than a full
    // circle. The up vector keeping its z at 0 shows that the dial is not tipped out of its plane.
    dial.Update(8000);
    const Vec3 up = dial.dial->transform()->localRotation() * Vec3::up();
    EXPECT_NEAR(math::deltaAngle(0, dial.dial->transform()->localEulerAngles().z), -40, 1e-2); // -400 is -40
    EXPECT_NEAR(up.z, 0, 1e-5);

    int requests = 0, last = -1;
    Vekt_InputManager::OnAutomaticGear.add(this, [&](Vekt_Gearbox::SemiAutomaticDNRPGear position) {
        ++requests;
        last = int(position);
    });
    const Ref<Slider> lever = ui::slider(dash, "Alavanca", Placement::fill(), Color::white());
    lever->setRange(0, 3);
    const Ref<Vekt_UI_DashboardSlider> reader = lever->object()->add<Vekt_UI_DashboardSlider>();
    // The position is cut down, not rounded: 2.4 and 2.9 both mean 2. Rounding would send a second
    // request, for 3. The count also shows that an unchanged position is not sent again.
    lever->setValueSilently(2.4f);
    frame();
    lever->setValueSilently(2.9f);
    frame();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(last, 2);
    (void)reader;

    // A wheel at rest in the identity keeps its rest, rather than taking each frame's turn as a new one.
    const Ref<Vekt_Visual_Dashboard> cabin = car->OtherAddonsManager()->Dashboard();
    ASSERT_TRUE(cabin);
    const Ref<Transform> wheel = SceneObject::create("Volante", car->object())->transform();
    cabin->steeringWheel = wheel;
    car->steerAngle = 30;
    // The car writes its steering in each step, so the wheel is turned here between frames.
    cabin->setEnabled(false);
    const Quat rest = wheel->localRotation();
    // Steering of 30 degrees gives a wheel turn of -90, three times as far with the sign reversed.
    for (int i = 0; i < 200; ++i) cabin->SteeringWheel();
    EXPECT_NEAR(angle(wheel->localRotation(), rest * Quat::angleAxis(-90, Vec3::forward())), 0, 1);
}

TEST_F(CarScreensTest, TheUpgradeRowShowsTheNextStep) {
    const auto upgrades = car->Customizer()->UpgradeManager();
    // The expected figures fit 3 % of the 400 Nm base per level, that is 12: level 4 gives 448 and
    // level 5 gives 460. Level 5 is the last, so its row has no next value and no arrow.
    upgrades->Engine()->defEngine = 400;
    upgrades->UpgradeEngineWithoutSave(4);
    Vekt_UI_Upgrade row;
    row.upgradeClass = Vekt_UI_Upgrade::UpgradeClass::Engine;
    EXPECT_EQ(row.GetStatText(*upgrades, 4), "448 > 460 Nm");
    upgrades->UpgradeEngineWithoutSave(5);
    EXPECT_EQ(row.GetStatText(*upgrades, 5), "460 Nm");
    row.upgradeClass = Vekt_UI_Upgrade::UpgradeClass::Handling;
    upgrades->UpgradeHandlingWithoutSave(0);
    EXPECT_EQ(row.GetStatText(*upgrades, 0), "100 > 104%");

    // Small values keep two decimals and larger ones none, with the change somewhere between 7.5
    // and 12.5. Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{7.5f, "7.50"}, {12.5f, "12"}, {13.5f, "14"}, {-3.25f, "-3.25"}};
    for (const auto& each : cases) EXPECT_EQ(Vekt_UI_Upgrade::FormatStatValue(each.value), each.shown);
    EXPECT_EQ(Vekt_UI_Color::ColorOf(Vekt_UI_Color::PickedColor::Orange).a, 1.5f);
    EXPECT_EQ(Vekt_UI_Color::ColorOf(Vekt_UI_Color::PickedColor(9)), Color(0, 0, 0, 0));
}

TEST_F(CarScreensTest, TabsTakeTouchesOnlyForTheCarsManagers) {
    const Ref<Vekt_UI_Customizer> tabs = Find::first<Vekt_UI_Customizer>(Inactive::Include);
    ASSERT_TRUE(tabs);
    tabs->object()->setActive(true);
    frame();
    EXPECT_TRUE(tabs->customizationButton->interactable());
    // Destroying one manager must close just its own tab; the paint tab stays open.
    destroyNow(car->Customizer()->CustomizationManager()->object());
    frame();
    EXPECT_FALSE(tabs->customizationButton->interactable());
    EXPECT_TRUE(tabs->paintsButton->interactable());
}

TEST_F(CarScreensTest, TelemetryShowsWhatBothTheCarAndThePageHave) {
    const Ref<Vekt_Telemetry> page = SceneObject::create("Telemetria")->add<Vekt_Telemetry>();
    page->wheelInfos.resize(2); // fewer rows than the car has wheels
    for (Vekt_Telemetry::WheelInfo& rows : page->wheelInfos)
        rows.wheelName = ui::label(page, "Roda", Placement::fill(), "", 12);
    page->gear = ui::label(page, "Marcha", Placement::fill(), "", 12);
    car->direction = 1, car->NGearNow = false, car->currentGear = 2;
    // The page's other labels are left unset, so the update has to pass over them. After the later
    // resize the new rows lack even a name label.
    page->onUpdate();
    EXPECT_EQ(page->wheelInfos[1].wheelName->text(), "Name: " + car->AllWheelColliders()[1]->name());
    EXPECT_EQ(page->gear->text(), "Gear: 3");
    page->wheelInfos.resize(8); // more rows than wheels: the extra ones stay empty
    EXPECT_NO_THROW(page->onUpdate());
}

} // namespace

namespace {

class GraphTest : public EngineTest {
protected:
    Ref<Vekt_UIGraph> graph() {
        const Ref<UiRect> area = ui::node(ui::overlay("Tela"), "Grafico", Placement::centered({}, {400, 100}));
        const Ref<Vekt_UIGraph> made = area->object()->add<Vekt_UIGraph>();
        made->series.resize(2);
        return made;
    }
};

TEST_F(GraphTest, TheRingKeepsTheLatestSamplesOldestFirst) {
    const Ref<Vekt_UIGraph> lines = graph();
    for (int i = 0; i < 300; ++i) lines->PushSample(0, float(i));
    lines->PushSample(5, 1); // no such series
    const Vekt_UIGraph::GraphSeries& first = lines->series[0];
    EXPECT_EQ(first.count, 256);
    // After 300 pushes into 256 places the oldest sample left is 300 - 256 = 44. The head, where
    // the next sample goes, stands at 300 % 256 = 44 too. Adding 256 before the remainder keeps it
    // from going negative once the head has wrapped: 44 - 256 + 256 = 44.
    EXPECT_EQ(first.samples[size_t((first.head - first.count + 256) % 256)], 44);
    UiMesh mesh;
    lines->buildMesh(mesh);
    // Background, 5 + 5 grid bars and 255 segments.
    EXPECT_EQ(mesh.vertexCount(), 4 * (1 + 10 + 255));

    // A shorter ring than the samples it held must not be read past.
    lines->maxSamples = 32;
    EXPECT_NO_THROW(lines->buildMesh(mesh));
    // The curve is sampled up to and including its end, so the last of 64 samples, index 63, holds
    // the end value 3. The call also sets the ring size for the whole graph.
    lines->SetStaticCurve(1, Curve{{0, 1}, {1, 3}}, 0, 1, 64);
    EXPECT_EQ(lines->maxSamples, 64);
    EXPECT_EQ(lines->series[1].count, 64);
    EXPECT_FLOAT_EQ(lines->series[1].samples[63], 3);
}

// With equal smallest and largest values the range is zero, and scaling by it would divide by
// zero, so mid-height is expected. The hidden grid and transparent background add no quads, so ten
// samples leave 9 segments, 36 vertices.
TEST_F(GraphTest, AConstantSeriesIsAFlatLineAcrossTheMiddle) {
    const Ref<Vekt_UIGraph> lines = graph();
    lines->showGrid = false;
    lines->backgroundColor.a = 0;
    for (int i = 0; i < 10; ++i) lines->PushSample(0, 7);
    UiMesh mesh;
    lines->buildMesh(mesh);
    ASSERT_EQ(mesh.vertexCount(), 4 * 9);
    const Rect area = lines->rect();
    for (const UiVertex& vertex : mesh.vertices)
        EXPECT_NEAR(vertex.position.y, area.y + area.height / 2, lines->series[0].lineWidth / 2 + 1e-3);
}

class TransitionTest : public EngineTest {};

TEST_F(TransitionTest, HoverGrowsAButtonAndADisabledOneDimsItsLabel) {
    const Ref<Canvas> screen = ui::overlay("Tela");
    const Ref<Button> button = ui::button(screen, "Botao", Placement::centered({}, {200, 80}), "OK", Color::black());
    const Ref<Vekt_UI_ButtonTransition> owner = screen->object()->add<Vekt_UI_ButtonTransition>();
    const Ref<Vekt_UI_ButtonTransitionHandler> handler = button->get<Vekt_UI_ButtonTransitionHandler>();
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->labels.size(), 1u);
    const Color white = handler->labelBaseColors[0];
    PointerEvent event;
    // Events are handed to the handler directly, and 0.12 seconds are enough for the scale to
    // arrive. The label's colour is multiplied by 1.3 but capped at 1.
    handler->onPointerEnter(event);
    run(0.12);
    EXPECT_NEAR(button->transform()->localScale().x, 1.02f, 1e-3);
    EXPECT_NEAR(handler->labels[0]->color().r, std::min(white.r * 1.3f, 1.f), 1e-3);
    handler->onPress(event);
    run(0.12);
    EXPECT_NEAR(button->transform()->localScale().x, 0.97f, 1e-3);

    // No pointer exit is sent, so disabling must itself clear the hover and return the scale to 1.
    button->setInteractable(false);
    run(0.3);
    EXPECT_NEAR(button->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(handler->labels[0]->color().a, white.a * 0.45f, 1e-3);
    EXPECT_FALSE(handler->hovering);
    (void)owner;
}

TEST_F(TransitionTest, AThemeSwapsSpritesAndNoThemeGivesThemBack) {
    const Ref<Canvas> screen = ui::overlay("Tela");
    const Asset<Sprite> plain = Sprite::create(Texture::create(4, 4)), themed = Sprite::create(Texture::create(4, 4));
    const Ref<Picture> picture = ui::picture(screen, "Figura", Placement::fill(), plain);
    const Ref<Vekt_UI_ThemeApplier> applier = screen->object()->add<Vekt_UI_ThemeApplier>();
    applier->themes.push_back({"Noite", {{plain, themed}}});
    // Theme numbers start at 1 because 0 means no theme. With one theme in the list, 5 is held to
    // 1, and the held value is what gets stored. Going to 0 must bring back the original sprite.
    applier->SetTheme(5);
    EXPECT_EQ(applier->activeTheme, 1);
    EXPECT_EQ(picture->sprite(), themed);
    EXPECT_EQ(Settings::getInt(Vekt_UI_ThemeApplier::themePrefKey), 1);
    applier->SetTheme(0);
    EXPECT_EQ(picture->sprite(), plain);
}

} // namespace
