// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"

namespace {

using Vekt_SelfTestText::Fixed;

} // namespace

// Draws the bench's immediate-mode interface: a control column on the left, with live telemetry
// above the test results on the right. OnGUI builds the styles on the first pass and then draws
// the three areas in that order. Controls write straight into the component's fields, and buttons
// call RunSuite, SpawnVehicle or ExportReport on the spot, so areas drawn later in the same pass
// already show the change. The testRunning flag disables the controls that would disturb a suite
// under way.
void Vekt_BehaviorTest::InitStyles(const Gui& gui) {
    if (!m_styles.initialized) m_styles.Init(gui);
}

void Vekt_BehaviorTest::OnGUI(Gui& gui) {
    InitStyles(gui);
    DrawControlPanel(gui);
    DrawTelemetry(gui);
    DrawResults(gui);
}

void Vekt_BehaviorTest::DrawControlPanel(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    // The column starts at x = 10 and is 290 wide, so it ends at 300. The right-hand areas start
    // at 310, and both numbers have to move together if the width changes.
    gui.beginArea({10, 10, 290, screen.y - 20}, &m_styles.box);
    gui.space(5);
    gui.label("Vekt Behavior Test", m_styles.title);
    gui.space(8);
    gui.label("Active Behavior:", m_styles.header);
    gui.label(GetActiveBehaviorName(), m_styles.active);
    gui.space(8);

    if (Vekt_BenchCar::DrawVehicleSelector(gui, m_styles, 290, selectedVehicleIndex, testRunning, 28)) SpawnVehicle();

    gui.space(12);
    gui.label("Suites", m_styles.header);
    gui.space(4);
    // The enabled state holds for all controls that follow until the next setEnabled, so each
    // group sets its own condition and the state goes back to true afterwards.
    gui.setEnabled(!testRunning);
    autoSwitchPresetPerSuite = gui.toggle(autoSwitchPresetPerSuite, " Auto-switch preset per suite");
    gui.setEnabled(!testRunning && autoSwitchPresetPerSuite);
    gui.beginHorizontal();
    gui.label("Race:", m_styles.smallLabel, {40, 0});
    // The field takes what the 40-wide label and the box padding on both sides leave over. A
    // padding of 10 would give 290 - 20 - 40 = 230.
    racePresetName = gui.textField(racePresetName, {290 - 2 * m_styles.box.padding - 40, 0});
    gui.endHorizontal();
    gui.beginHorizontal();
    gui.label("Drift:", m_styles.smallLabel, {40, 0});
    driftPresetName = gui.textField(driftPresetName, {290 - 2 * m_styles.box.padding - 40, 0});
    gui.endHorizontal();

    gui.space(4);
    // The buttons ask for a car to be present, although RunSuite would try to spawn one itself.
    gui.setEnabled(!testRunning && vehicle);
    if (gui.button("Run Race Suite", GuiSize{0, 32})) RunSuite(Suite::Race);
    if (gui.button("Run Drift Suite", GuiSize{0, 32})) RunSuite(Suite::Drift);
    gui.setEnabled(true);

    gui.space(8);
    // Drawn while the state is enabled, since Stop has to work precisely when a suite is running.
    if (gui.button("Stop", GuiSize{0, 24})) StopActiveTest();
    gui.setEnabled(!testRunning);
    if (gui.button("Respawn", GuiSize{0, 24})) SpawnVehicle();
    gui.space(10);
    if (gui.button(freeDriveMode ? "Disable Free Drive" : "Enable Free Drive", GuiSize{0, 24})) {
        freeDriveMode = !freeDriveMode;
        // Only switching free drive on releases the inputs; switching it off just clears the flag.
        if (freeDriveMode) ReleaseInputs();
    }
    gui.setEnabled(true);

    gui.space(10);
    gui.label("Status:", m_styles.header);
    Vekt_BenchCar::DrawStatus(gui, testStatus, testRunning ? m_styles.active : m_styles.label);
    gui.space(6);
    if (gui.button("Clear Results")) results.clear();

    gui.space(8);
    gui.label("Report Export", m_styles.header);
    autoExportOnSuiteComplete = gui.toggle(autoExportOnSuiteComplete, " Auto-export JSON on suite complete");
    gui.setEnabled(!testRunning && !results.empty());
    if (gui.button("Export Now (JSON)", GuiSize{0, 24})) {
        // Gives Drift only if every result is a drift result, otherwise Race. An empty list would
        // count as all drift, but the button is disabled then.
        const bool allDrift = std::all_of(results.begin(), results.end(),
                                          [](const TestResult& result) { return result.suite == Suite::Drift; });
        ExportReport(allDrift ? Suite::Drift : Suite::Race);
    }
    gui.setEnabled(true);
    if (!lastReportPath.empty()) {
        gui.label("Last:", m_styles.smallLabel);
        gui.label(lastReportPath, m_styles.smallLabel);
        if (gui.button("Copy Path to Clipboard", GuiSize{0, 22})) Gui::setClipboard(lastReportPath);
    }

    gui.space(8);
    gui.label("Reminders:", m_styles.smallLabel);
    gui.label("- Use signed yaw + slip angle.", m_styles.smallLabel);
    gui.label("- Strong provocation only.", m_styles.smallLabel);
    gui.label("- Confirm preset before run.", m_styles.smallLabel);
    gui.endArea();
}

void Vekt_BehaviorTest::DrawTelemetry(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    gui.beginArea({310, 10, screen.x - 320, 220}, &m_styles.box);
    gui.space(3);
    gui.label("Live Telemetry", m_styles.title);
    if (!vehicle) {
        gui.label("No vehicle", m_styles.label);
        // The area has to be closed on the early return too, so that each beginArea keeps its
        // endArea.
        gui.endArea();
        return;
    }
    // Starting the sample at the current time gives it a time of about zero. It serves this pass
    // only and is not added to samples.
    const TestSample live = TakeSample(Now());
    gui.beginHorizontal();
    gui.label("Speed: " + Fixed(live.speed, 0) + " km/h", m_styles.label, {140, 0});
    gui.label("β: " + Fixed(live.slipAngle, 1) + "°", m_styles.label, {110, 0});
    gui.label("Yaw: " + Fixed(live.yawRate, 1) + "°/s", m_styles.label, {120, 0});
    gui.label("LatG: " + Fixed(live.lateralG, 2) + " g", m_styles.label);
    gui.endHorizontal();

    // Without a stability component the three flags are false by default, and lamps drawn from
    // them would look like real readings. The wheel table is still drawn, with zeros.
    if (vehicle->Stability())
        Vekt_BenchCar::DrawAidLamps(gui, m_styles, live.espEngaged, live.absEngaged, live.tcsEngaged);
    Vekt_BenchCar::DrawWheelTable(gui, m_styles, Vekt_BenchCar::WheelsOf(live));
    gui.endArea();
}

void Vekt_BehaviorTest::DrawResults(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    // Telemetry ends at y = 10 + 220 = 230, so this area starts 10 below it. On a screen 1080 high
    // it is 830 tall and ends at 1070.
    gui.beginArea({310, 240, screen.x - 320, screen.y - 250}, &m_styles.box);
    gui.space(3);
    gui.label("Test Results", m_styles.title);
    if (results.empty()) {
        gui.label("No tests run yet. Run a suite from the left panel.", m_styles.smallLabel);
        gui.endArea();
        return;
    }
    int passed = 0;
    for (const TestResult& result : results) passed += result.passed;
    const bool all = passed == int(results.size());
    gui.label(std::to_string(passed) + " / " + std::to_string(results.size()) + " passed",
              all ? m_styles.pass : m_styles.fail);
    gui.space(4);
    gui.beginScrollView(resultsScroll);
    Suite previous = Suite::None;
    for (const TestResult& result : results) {
        // A heading appears wherever the suite differs from the previous result's. Starting from
        // None gives the first Race or Drift result its heading too.
        if (result.suite != previous) {
            gui.space(4);
            gui.label(std::string(SuiteName(result.suite)) + " suite", m_styles.header);
            previous = result.suite;
        }
        gui.beginHorizontal();
        gui.label(result.passed ? "[PASS]" : "[FAIL]", result.passed ? m_styles.pass : m_styles.fail, {50, 0});
        gui.label(result.testName + ": " + result.summary, m_styles.label);
        gui.endHorizontal();
        gui.label("    " + result.detail, m_styles.smallLabel);
        gui.space(3);
    }
    gui.endScrollView();
    gui.endArea();
}
