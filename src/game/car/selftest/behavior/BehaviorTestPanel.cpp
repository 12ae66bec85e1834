// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;

GuiStyle Styled(const GuiStyle& base, float size, bool bold, Color color) {
    GuiStyle style = base;
    if (size > 0) style.fontSize = size;
    style.bold = bold || base.bold;
    style.textColor = color;
    return style;
}

} // namespace

void Vekt_BehaviorTest::InitStyles(const Gui& gui) {
    const GuiStyle& label = gui.skin().label;
    _titleStyle = Styled(label, 16, true, {1, 0.58f, 0, 1});
    _headerStyle = Styled(label, 13, true, {1, 1, 1, 1});
    _passStyle = Styled(label, 0, true, {0, 1, 0, 1});
    _failStyle = Styled(label, 0, true, {1, 0.3f, 0.3f, 1});
    _activeStyle = Styled(label, 0, true, {1, 0.92156863f, 0.015686275f, 1});
    _labelStyle = Styled(label, 11, false, {0.85f, 0.85f, 0.85f, 1});
    _boxStyle = gui.skin().box;
    _smallLabelStyle = Styled(label, 10, false, {0.7f, 0.7f, 0.7f, 1});
    _stylesInitialized = true;
}

void Vekt_BehaviorTest::OnGUI(Gui& gui) {
    if (!_stylesInitialized) InitStyles(gui);
    DrawControlPanel(gui);
    DrawTelemetry(gui);
    DrawResults(gui);
}

void Vekt_BehaviorTest::DrawControlPanel(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    gui.beginArea({10, 10, 290, screen.y - 20}, &_boxStyle);
    gui.space(5);
    gui.label("Vekt Behavior Test", _titleStyle);
    gui.space(8);
    gui.label("Active Behavior:", _headerStyle);
    gui.label(GetActiveBehaviorName(), _activeStyle);
    gui.space(8);

    const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance();
    if (list && !list->vehicles.empty()) {
        const int count = int(list->vehicles.size());
        gui.label("Vehicle", _headerStyle);
        gui.beginHorizontal();
        const bool previous = gui.button("<", GuiSize{30, 0});
        const int shown = std::clamp(selectedVehicleIndex, 0, count - 1);
        const Ref<Vekt_CarController>& slot = list->vehicles[size_t(shown)];
        gui.label(slot ? slot->object()->name() : "---", _headerStyle, {290 - 2 * _boxStyle.padding - 60, 0});
        const bool next = gui.button(">", GuiSize{30, 0});
        gui.endHorizontal();
        // Shown but dead while a suite runs: the car under test must not change.
        if (!testRunning) {
            if (previous) selectedVehicleIndex = selectedVehicleIndex <= 0 ? count - 1 : selectedVehicleIndex - 1;
            if (next) selectedVehicleIndex = selectedVehicleIndex >= count - 1 ? 0 : selectedVehicleIndex + 1;
        }
        gui.setEnabled(!testRunning);
        if (gui.button("Spawn Vehicle", GuiSize{0, 28})) SpawnVehicle();
        gui.setEnabled(true);
    }

    gui.space(12);
    gui.label("Suites", _headerStyle);
    gui.space(4);
    gui.setEnabled(!testRunning);
    autoSwitchPresetPerSuite = gui.toggle(autoSwitchPresetPerSuite, " Auto-switch preset per suite");
    gui.setEnabled(!testRunning && autoSwitchPresetPerSuite);
    gui.beginHorizontal();
    gui.label("Race:", _smallLabelStyle, {40, 0});
    racePresetName = gui.textField(racePresetName, {290 - 2 * _boxStyle.padding - 40, 0});
    gui.endHorizontal();
    gui.beginHorizontal();
    gui.label("Drift:", _smallLabelStyle, {40, 0});
    driftPresetName = gui.textField(driftPresetName, {290 - 2 * _boxStyle.padding - 40, 0});
    gui.endHorizontal();

    gui.space(4);
    gui.setEnabled(!testRunning && vehicle);
    if (gui.button("Run Race Suite", GuiSize{0, 32})) RunSuite(Suite::Race);
    if (gui.button("Run Drift Suite", GuiSize{0, 32})) RunSuite(Suite::Drift);
    gui.setEnabled(true);

    gui.space(8);
    if (gui.button("Stop", GuiSize{0, 24})) StopActiveTest();
    gui.setEnabled(!testRunning);
    if (gui.button("Respawn", GuiSize{0, 24})) SpawnVehicle();
    gui.space(10);
    if (gui.button(freeDriveMode ? "Disable Free Drive" : "Enable Free Drive", GuiSize{0, 24})) {
        freeDriveMode = !freeDriveMode;
        if (freeDriveMode) ReleaseInputs();
    }
    gui.setEnabled(true);

    gui.space(10);
    gui.label("Status:", _headerStyle);
    gui.label(testStatus, testRunning ? _activeStyle : _labelStyle);
    gui.space(6);
    if (gui.button("Clear Results")) results.clear();

    gui.space(8);
    gui.label("Report Export", _headerStyle);
    autoExportOnSuiteComplete = gui.toggle(autoExportOnSuiteComplete, " Auto-export JSON on suite complete");
    gui.setEnabled(!testRunning && !results.empty());
    if (gui.button("Export Now (JSON)", GuiSize{0, 24})) {
        const bool allDrift = std::all_of(results.begin(), results.end(),
                                          [](const TestResult& result) { return result.suite == Suite::Drift; });
        ExportReport(allDrift ? Suite::Drift : Suite::Race);
    }
    gui.setEnabled(true);
    if (!lastReportPath.empty()) {
        gui.label("Last:", _smallLabelStyle);
        gui.label(lastReportPath, _smallLabelStyle);
        if (gui.button("Copy Path to Clipboard", GuiSize{0, 22})) Gui::setClipboard(lastReportPath);
    }

    gui.space(8);
    gui.label("Reminders:", _smallLabelStyle);
    gui.label("- Use signed yaw + slip angle.", _smallLabelStyle);
    gui.label("- Strong provocation only.", _smallLabelStyle);
    gui.label("- Confirm preset before run.", _smallLabelStyle);
    gui.endArea();
}

void Vekt_BehaviorTest::DrawTelemetry(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    gui.beginArea({310, 10, screen.x - 320, 220}, &_boxStyle);
    gui.space(3);
    gui.label("Live Telemetry", _titleStyle);
    if (!vehicle) {
        gui.label("No vehicle", _labelStyle);
        gui.endArea();
        return;
    }
    const TestSample live = TakeSample(Now());
    gui.beginHorizontal();
    gui.label("Speed: " + Fixed(live.speed, 0) + " km/h", _labelStyle, {140, 0});
    gui.label("β: " + Fixed(live.slipAngle, 1) + "°", _labelStyle, {110, 0});
    gui.label("Yaw: " + Fixed(live.yawRate, 1) + "°/s", _labelStyle, {120, 0});
    gui.label("LatG: " + Fixed(live.lateralG, 2) + " g", _labelStyle);
    gui.endHorizontal();

    if (vehicle->Stability()) {
        gui.beginHorizontal();
        const auto aid = [&](const char* name, bool on) {
            gui.label(std::string(name) + (on ? "ON" : "off"), on ? _activeStyle : _smallLabelStyle, {80, 0});
        };
        aid("ESP: ", live.espEngaged);
        aid("ABS: ", live.absEngaged);
        aid("TCS: ", live.tcsEngaged);
        gui.endHorizontal();
    }

    gui.space(5);
    gui.beginHorizontal();
    gui.label("Wheel", _smallLabelStyle, {40, 0});
    for (const char* column : {"Fwd Slip", "Side Slip", "Brake Nm", "Motor Nm"})
        gui.label(column, _smallLabelStyle, {75, 0});
    gui.endHorizontal();
    static const char* const kWheels[] = {"FL", "FR", "RL", "RR"};
    for (size_t wheel = 0; wheel < 4; ++wheel) {
        gui.beginHorizontal();
        gui.label(kWheels[wheel], _labelStyle, {40, 0});
        const float forward = live.forwardSlip[wheel], sideways = live.sidewaysSlip[wheel];
        gui.label(Fixed(forward, 3), std::fabs(forward) > 0.3f ? _failStyle : _labelStyle, {75, 0});
        gui.label(Fixed(sideways, 3), std::fabs(sideways) > 0.3f ? _failStyle : _labelStyle, {75, 0});
        gui.label(Fixed(live.brakeTorque[wheel], 0), live.brakeTorque[wheel] > 10 ? _activeStyle : _labelStyle,
                  {75, 0});
        gui.label(Fixed(live.motorTorque[wheel], 0), _labelStyle, {75, 0});
        gui.endHorizontal();
    }
    gui.endArea();
}

void Vekt_BehaviorTest::DrawResults(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    gui.beginArea({310, 240, screen.x - 320, screen.y - 250}, &_boxStyle);
    gui.space(3);
    gui.label("Test Results", _titleStyle);
    if (results.empty()) {
        gui.label("No tests run yet. Run a suite from the left panel.", _smallLabelStyle);
        gui.endArea();
        return;
    }
    int passed = 0;
    for (const TestResult& result : results) passed += result.passed;
    const bool all = passed == int(results.size());
    gui.label(std::to_string(passed) + " / " + std::to_string(results.size()) + " passed",
              all ? _passStyle : _failStyle);
    gui.space(4);
    gui.beginScrollView(resultsScroll);
    Suite previous = Suite::None;
    for (const TestResult& result : results) {
        if (result.suite != previous) {
            gui.space(4);
            gui.label(std::string(SuiteName(result.suite)) + " suite", _headerStyle);
            previous = result.suite;
        }
        gui.beginHorizontal();
        gui.label(result.passed ? "[PASS]" : "[FAIL]", result.passed ? _passStyle : _failStyle, {50, 0});
        gui.label(result.testName + ": " + result.summary, _labelStyle);
        gui.endHorizontal();
        gui.label("    " + result.detail, _smallLabelStyle);
        gui.space(3);
    }
    gui.endScrollView();
    gui.endArea();
}
