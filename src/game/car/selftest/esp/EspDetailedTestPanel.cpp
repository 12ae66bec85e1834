// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
// The bench's panel, live telemetry, graphs and results.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/selftest/Vekt_BenchCar.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Type = Vekt_ESPDetailedTest::DetailedTestType;

// The telemetry, graph and results areas start at x 330, which is this width plus the 10 left
// margin and a gap of 10. Widening the panel means moving those literals as well.
constexpr float kPanelWidth = 310;
/// Around each text: narrow, so the telemetry's fixed widths hold their numbers and four graphs fit their area.
constexpr float kTextPadding = 1;
/// Over the car's own screens, which would show through the skin's box.
constexpr float kBoxOpacity = 0.94f;

// Works on a copy, so the skin's own label style stays untouched. The narrow padding is set here
// once, which gives the text styles built from it the same spacing.
GuiStyle Styled(const GuiStyle& base, float size, bool bold, Color color) {
    GuiStyle style = base;
    style.fontSize = size;
    style.bold = bold;
    style.textColor = color;
    style.padding = kTextPadding;
    return style;
}

struct TestButton {
    const char* text;
    Type type;
};
// The order here is the order on screen. The number is part of each text, so inserting or moving
// an entry means renumbering by hand; the click passes the type, not the position.
constexpr TestButton kTestButtons[] = {
    {"1. Hysteresis", Type::Hysteresis},
    {"2. Sideslip Spin Risk", Type::SideslipSpinRisk},
    {"3. Sport vs Normal", Type::SportVsNormal},
    {"4. Preserve Speed (f=0 vs f=1)", Type::PreserveSpeed},
    {"5. Spin Recovery", Type::SpinRecovery},
    {"6. ISO 3888 Moose", Type::MooseTest},
    {"7. Skidpad", Type::Skidpad},
    {"8. Lift-off Oversteer", Type::LiftOffOversteer},
};

// Index 1 must stay the front right wheel: EvaluateSpinRecovery counts that index as FR. A
// negative index, meaning no wheel is being braked, falls through to "none".
const char* WheelName(int index) {
    switch (index) {
    case 0: return "FL";
    case 1: return "FR";
    case 2: return "RL";
    case 3: return "RR";
    default: return "none";
    }
}

} // namespace

// Needs a live Gui because the styles derive from its skin, so OnGUI calls it on the first pass
// rather than at construction. It runs once; a skin changed afterwards is not picked up.
void Vekt_ESPDetailedTest::InitStyles(const Gui& gui) {
    const GuiStyle& label = gui.skin().label;
    _titleStyle = Styled(label, 20, true, {1, 0.58f, 0, 1});
    _headerStyle = Styled(label, 16, true, {1, 1, 1, 1});
    _passStyle = Styled(label, 14, true, {0, 1, 0, 1});
    _failStyle = Styled(label, 14, true, {1, 0.3f, 0.3f, 1});
    _activeStyle = Styled(label, 14, true, {1, 0.92156863f, 0.015686275f, 1});
    _labelStyle = Styled(label, 14, false, {0.85f, 0.85f, 0.85f, 1});
    _smallLabelStyle = Styled(label, 12, false, {0.7f, 0.7f, 0.7f, 1});
    _graphLabelStyle = Styled(label, 12, true, {0.9f, 0.9f, 0.9f, 1});
    // A result's figures are read whole: its long lines break rather than end in an ellipsis.
    _detailStyle = _smallLabelStyle;
    _detailStyle.wordWrap = true;
    _boxStyle = gui.skin().box;
    // Only the alpha of the bench's own copy changes, so other boxes drawn with the skin keep
    // theirs.
    _boxStyle.background = _boxStyle.background.withAlpha(kBoxOpacity);
    _stylesInitialized = true;
}

// Draws the whole bench in one pass: it sets the scale, refreshes the graph pictures when they are
// due, then draws the panels in reference units. Each panel opens and closes its own area, so one
// can be skipped without upsetting the next.
void Vekt_ESPDetailedTest::OnGUI(Gui& gui) {
    if (!_stylesInitialized) InitStyles(gui);
    const Vec2 screen = gui.screenSize();
    // Layout is written for a fixed reference height and scaled to the window. At twice
    // UI_REFERENCE_HEIGHT the scale is 2 and _uiRefH equals the reference height. At a quarter of
    // it the floor of 0.5 holds, so _uiRefH is only half the reference and the panels have less
    // room.
    _uiScale = std::max(0.5f, screen.y / UI_REFERENCE_HEIGHT);
    _uiRefW = screen.x / _uiScale;
    _uiRefH = screen.y / _uiScale;
    const float remembered = gui.scale();
    gui.setScale(_uiScale);

    const float now = Now();
    // Redrawing the pictures is limited to one per interval; passes in between show the last ones.
    // It also runs while the graphs are hidden, so they are current when switched on.
    if (now - lastGraphRebuildTime >= graphRebuildInterval) {
        UpdateGraphTextures();
        lastGraphRebuildTime = now;
    }
    DrawControlPanel(gui);
    if (showTelemetry) DrawTelemetry(gui);
    if (showGraphs) DrawGraphs(gui);
    DrawResults(gui);
    // The scale belongs to the shared Gui, so whatever draws after the bench must get its own
    // value back.
    gui.setScale(remembered);
}

// Clicks act at once, in the middle of the pass. The idle flag is read once at the top, so the
// controls gated by it agree with each other even if one of them starts a run.
void Vekt_ESPDetailedTest::DrawControlPanel(Gui& gui) {
    const bool idle = !testRunning;
    gui.beginArea({10, 10, kPanelWidth, _uiRefH - 20}, &_boxStyle);
    gui.space(5);
    gui.label("Vekt ESP Detailed Test", _titleStyle);
    gui.space(6);

    const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance();
    if (list && !list->vehicles.empty()) {
        const int count = int(list->vehicles.size());
        gui.label("Vehicle", _headerStyle);
        gui.beginHorizontal();
        const bool previous = gui.button("<", GuiSize{30, 0});
        // The stored index may lie outside the list, so only the shown one is clamped. With 3
        // vehicles a stored 5 shows index 2 and the stored value stays 5.
        const int shown = std::clamp(selectedVehicleIndex, 0, count - 1);
        const Ref<Vekt_CarController>& slot = list->vehicles[size_t(shown)];
        // Takes the width left after the padding and the two 30-wide arrows, so the right arrow
        // keeps its place whatever the length of the name. An empty slot shows dashes.
        gui.label(slot ? slot->object()->name() : "---", _headerStyle, {kPanelWidth - 2 * _boxStyle.padding - 60, 0});
        const bool next = gui.button(">", GuiSize{30, 0});
        gui.endHorizontal();
        // Shown but dead while a run is on: the car under test must not change.
        if (idle) {
            // Both ends wrap: with 3 vehicles, going back from 0 gives 2 and going on from 2 gives
            // 0. The name was already drawn above, so a click shows on the next pass.
            if (previous) selectedVehicleIndex = selectedVehicleIndex <= 0 ? count - 1 : selectedVehicleIndex - 1;
            if (next) selectedVehicleIndex = selectedVehicleIndex >= count - 1 ? 0 : selectedVehicleIndex + 1;
        }
        gui.label("Drivetrain: " + GetDrivetrainLabel(), _smallLabelStyle);
        gui.setEnabled(idle);
        if (gui.button("Spawn Vehicle", GuiSize{0, 28})) SpawnVehicle();
        // The enabled state stays until it is set again; without this the controls further down
        // would be dead during a run too.
        gui.setEnabled(true);
    }

    gui.space(10);
    gui.label("ESP V2 Tests", _headerStyle);
    // The tests also need a spawned vehicle, unlike the spawn button above, which only needs the
    // bench to be idle.
    gui.setEnabled(idle && vehicle);
    for (const TestButton& button : kTestButtons)
        if (gui.button(button.text, GuiSize{0, 24})) RunTest(button.type);
    gui.space(4);
    if (gui.button("Run All Detailed Tests", GuiSize{0, 30})) RunAllTests();
    gui.setEnabled(true);
    // Comes after the controls are enabled again, because it has to work exactly when the test
    // buttons do not.
    if (testRunning && gui.button("STOP Test", GuiSize{0, 24})) StopCurrentTest();

    gui.space(8);
    gui.setEnabled(idle);
    if (gui.button(freeDriveMode ? "Disable Free Drive" : "Enable Free Drive", GuiSize{0, 24})) {
        freeDriveMode = !freeDriveMode;
        // Runs only on entering free drive; leaving it changes nothing but the flag.
        if (freeDriveMode) ReleaseInputs();
    }
    gui.setEnabled(true);
    // The toggle returns the new state, which must be stored or the click is lost. This one also
    // moves the results area, whose top depends on it.
    showGraphs = gui.toggle(showGraphs, " Graphs");
    showTelemetry = gui.toggle(showTelemetry, " Telemetry");
    autoExportCsvOnTestComplete = gui.toggle(autoExportCsvOnTestComplete, " Auto CSV on test");

    gui.space(4);
    if (gui.button("Export samples to CSV")) ExportSamplesCSV("manual");
    if (!lastCsvPath.empty()) gui.label("Saved: " + lastCsvPath, _smallLabelStyle);

    gui.space(8);
    gui.label("Status:", _headerStyle);
    Vekt_BenchCar::DrawStatus(gui, testStatus, testRunning ? _activeStyle : _labelStyle);
    gui.space(8);
    // Empties only the list of results; the recorded samples and the graphs stay.
    if (gui.button("Clear Results")) results.clear();
    gui.endArea();
}

// Reads the vehicle and its stability system directly on each pass, not the recorded samples, so
// it is live without a test running. Without either of them it closes the area before returning,
// as beginArea and endArea must stay paired.
void Vekt_ESPDetailedTest::DrawTelemetry(Gui& gui) {
    gui.beginArea({330, 10, _uiRefW - 340, 160}, &_boxStyle);
    gui.space(3);
    gui.label("Live Telemetry (ESP V2)", _titleStyle);
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    if (!stability) {
        gui.label("No vehicle", _labelStyle);
        gui.endArea();
        return;
    }
    const Vekt_Stability& esp = *stability;
    const Ref<RigidBody> body = vehicle->Rigid();
    // A vehicle without a body is given zero velocity here, so the row can still be drawn.
    const float drift = DriftAngleOf(vehicle->transform()->forward(), body ? body->velocity() : Vec3());

    gui.beginHorizontal();
    gui.label("Speed: " + Fixed(vehicle->absoluteSpeed(), 0) + " km/h", _labelStyle, {130, 0});
    gui.label("Drift: " + Fixed(drift, 1) + " deg", _labelStyle, {110, 0});
    gui.label("Steer: " + Fixed(vehicle->steerAngle, 1) + " deg", _labelStyle, {120, 0});
    gui.label("Drivetrain: " + GetDrivetrainLabel(), _labelStyle, {120, 0});
    gui.endHorizontal();

    gui.beginHorizontal();
    gui.label("Yaw Actual: " + Fixed(esp.debugYawActualDegS, 1) + " deg/s", _labelStyle, {150, 0});
    gui.label("Yaw Ref: " + Fixed(esp.debugYawRefDegS, 1) + " deg/s", _labelStyle, {130, 0});
    // The limits that turn these figures red come from the stability system itself, so retuning
    // the car moves them too. The absolute value makes both directions count.
    gui.label("Yaw Err: " + Fixed(esp.debugYawErrorDegS, 1) + " deg/s",
              std::fabs(esp.debugYawErrorDegS) > esp.espDeadband ? _failStyle : _labelStyle, {140, 0});
    gui.label(std::string("Mode: ") + (esp.espMode == Vekt_Stability::ESPMode::Sport ? "Sport" : "Normal"),
              _labelStyle);
    gui.endHorizontal();

    gui.beginHorizontal();
    gui.label("beta: " + Fixed(esp.debugSideslipAngleDeg, 1) + " deg",
              std::fabs(esp.debugSideslipAngleDeg) > esp.sideslipMaxAngle ? _failStyle : _labelStyle, {130, 0});
    gui.label("dbeta/dt: " + Fixed(esp.debugSideslipRateDegS, 1) + " deg/s",
              std::fabs(esp.debugSideslipRateDegS) > esp.sideslipMaxRate ? _failStyle : _labelStyle, {160, 0});
    const auto aid = [&](const char* name, bool on) {
        gui.label(std::string(name) + (on ? "ON" : "off"), on ? _activeStyle : _smallLabelStyle, {70, 0});
    };
    aid("ESP: ", esp.ESPEngaged);
    aid("IND: ", esp.ESPIndicatorEngaged);
    aid("ABS: ", esp.ABSEngaged);
    aid("TCS: ", esp.TCSEngaged);
    gui.endHorizontal();

    gui.beginHorizontal();
    // There are only two words for one flag: "understeer" means that the oversteer flag is not
    // set, whether or not ESP is acting.
    if (esp.debugIsOversteer)
        gui.label("Classify: OVERSTEER", _failStyle, {170, 0});
    else
        gui.label("Classify: understeer", _smallLabelStyle, {170, 0});
    gui.label(std::string("ESP wheel: ") + WheelName(esp.debugActiveWheelIndex),
              esp.debugActiveWheelIndex < 0 ? _smallLabelStyle : _activeStyle, {120, 0});
    gui.label("Deadband: " + Fixed(esp.espDeadband, 1) + "/" + Fixed(esp.espDeactivationDeadband, 1) + " deg/s",
              _smallLabelStyle, {180, 0});
    gui.label("Intensity: " + Fixed(esp.ESPIntensity, 2) + " | Preserve: " + Fixed(esp.preserveSpeedFactor, 2),
              _smallLabelStyle);
    gui.endHorizontal();
    gui.endArea();
}

// The legend names the colours by hand, so a colour changed in EspGraphs.cpp must be changed here
// too. The area ends at 180 + 348 = 528, just above the results at 536.
void Vekt_ESPDetailedTest::DrawGraphs(Gui& gui) {
    gui.beginArea({330, 180, _uiRefW - 340, 348}, &_boxStyle);
    gui.space(3);
    gui.label("Live Graphs (yellow=yaw actual, orange=yaw ref, red=yaw err | cyan=beta, magenta=dbeta | "
              "green/orange/blue bars | red=max ESP brake)",
              _graphLabelStyle);
    DrawOneGraph(gui, "Yaw rate (deg/s)", graphYawTex.get(), GraphH);
    DrawOneGraph(gui, "Sideslip beta / rate", graphSideslipTex.get(), GraphH);
    DrawOneGraph(gui, "Engagement (ESP / Indicator / Oversteer)", graphEngagementTex.get(), GraphH);
    DrawOneGraph(gui, "Max ESP brake torque (Nm)", graphBrakeTex.get(), GraphH);
    gui.endArea();
}

// A picture that does not exist still takes up its height, so the graphs below it do not jump. The
// pointer is only borrowed for the call.
void Vekt_ESPDetailedTest::DrawOneGraph(Gui& gui, std::string_view label, const GuiImage* tex, float h) {
    gui.label(label, _smallLabelStyle);
    if (!tex) {
        gui.space(h);
        return;
    }
    const Rect rect = gui.reserve({float(GraphW), h});
    gui.image(rect, *tex);
}

void Vekt_ESPDetailedTest::DrawResults(Gui& gui) {
    // With the graphs hidden, the results move up into their place, right below the telemetry.
    const float y = showGraphs ? 536 : 180;
    gui.beginArea({330, y, _uiRefW - 340, _uiRefH - y - 10}, &_boxStyle);
    gui.space(3);
    gui.label("Test Results", _titleStyle);
    // Returns before the scroll view is opened, so only the area has to be closed here.
    if (results.empty()) {
        gui.label("No tests run yet. Pick one from the left or click Run All Detailed Tests.", _smallLabelStyle);
        gui.endArea();
        return;
    }
    gui.beginScrollView(resultsScroll);
    for (const TestResult& result : results) {
        gui.beginHorizontal();
        gui.label(result.passed ? "[PASS]" : "[FAIL]", result.passed ? _passStyle : _failStyle, {50, 0});
        gui.label(std::string(TypeName(result.type)) + ": " + result.summary, _labelStyle);
        gui.endHorizontal();
        gui.label("    " + result.detail, _detailStyle);
        gui.space(4);
    }
    gui.endScrollView();
    gui.endArea();
}
