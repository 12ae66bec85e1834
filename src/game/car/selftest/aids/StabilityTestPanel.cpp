// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"

namespace {

using Vekt_SelfTestText::Fixed;

// The other two panels start at x = 290, which is this width plus the left margin of 10 and a gap
// of 10. Their positions are plain numbers, so a new width means moving them as well.
constexpr float kControlWidth = 270;

} // namespace

void Vekt_StabilityTest::InitStyles(const Gui& gui) {
    if (!m_styles.initialized) m_styles.Init(gui);
}

// The styles come first because all three panels draw with them.
void Vekt_StabilityTest::OnGUI(Gui& gui) {
    InitStyles(gui);
    DrawControlPanel(gui);
    DrawTelemetry(gui);
    DrawResults(gui);
}

void Vekt_StabilityTest::DrawControlPanel(Gui& gui) {
    const auto& s = m_styles;
    const Vec2 screen = gui.screenSize();
    gui.beginArea({10, 10, kControlWidth, screen.y - 20}, &s.box);
    gui.space(5);
    gui.label("Vekt Stability Test", s.title);
    gui.space(10);

    if (Vekt_BenchCar::DrawVehicleSelector(gui, s, kControlWidth, selectedVehicleIndex, testRunning, 30))
        SpawnVehicle();

    gui.space(15);
    gui.label("Tests", s.header);
    gui.space(5);
    // A scenario needs a car, and a second one started during a run would share the same sample
    // list and inputs.
    gui.setEnabled(!testRunning && vehicle);
    if (gui.button("Oversteer (ESP)", GuiSize{0, 28})) RunTest(TestType::Oversteer);
    if (gui.button("Understeer (ESP)", GuiSize{0, 28})) RunTest(TestType::Understeer);
    if (gui.button("ABS", GuiSize{0, 28})) RunTest(TestType::ABS);
    if (gui.button("TCS", GuiSize{0, 28})) RunTest(TestType::TCS);
    gui.space(5);
    if (gui.button("Run All Tests", GuiSize{0, 32})) RunAllTests();

    gui.space(15);
    // Free drive can be switched without a car, so only a running test blocks it.
    gui.setEnabled(!testRunning);
    if (gui.button(freeDriveMode ? "Disable Free Drive" : "Enable Free Drive", GuiSize{0, 28})) {
        freeDriveMode = !freeDriveMode;
        // Turning the mode on lets go of the inputs a test may have held; turning it off changes
        // only the flag.
        if (freeDriveMode) ReleaseInputs();
    }
    // The enabled state carries over to later controls, so it is restored here. Clear Results
    // therefore works even during a run.
    gui.setEnabled(true);

    gui.space(10);
    gui.label("Status:", s.header);
    Vekt_BenchCar::DrawStatus(gui, testStatus, testRunning ? s.active : s.label);
    gui.space(10);
    if (gui.button("Clear Results")) results.clear();
    gui.endArea();
}

void Vekt_StabilityTest::DrawTelemetry(Gui& gui) {
    const auto& s = m_styles;
    const Vec2 screen = gui.screenSize();
    gui.beginArea({290, 10, screen.x - 300, 200}, &s.box);
    gui.space(3);
    gui.label("Live Telemetry", s.title);
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    // A car without a stability part also lands here and gets the same text.
    if (!stability) {
        gui.label("No vehicle", s.label);
        // The area must be closed on this early way out too, or the begin and end calls no longer
        // match.
        gui.endArea();
        return;
    }
    // The labels, lamps and wheel table share one reading, so they agree within a pass. The
    // steering angle is not part of a sample and is read from the car.
    const TestSample live = TakeSample();
    gui.beginHorizontal();
    gui.label("Speed: " + Fixed(live.speed, 0) + " km/h", s.label, {130, 0});
    gui.label("Drift: " + Fixed(live.driftAngle, 1) + "°", s.label, {110, 0});
    gui.label("Yaw: " + Fixed(live.yawRate, 1) + "°/s", s.label, {110, 0});
    gui.label("Steer: " + Fixed(vehicle->steerAngle, 1) + "°", s.label);
    gui.endHorizontal();

    Vekt_BenchCar::DrawAidLamps(gui, s, live.espEngaged, live.absEngaged, live.tcsEngaged);
    Vekt_BenchCar::DrawWheelTable(gui, s, Vekt_BenchCar::WheelsOf(live));
    gui.endArea();
}

void Vekt_StabilityTest::DrawResults(Gui& gui) {
    const auto& s = m_styles;
    const Vec2 screen = gui.screenSize();
    // The top edge at 220 clears the telemetry panel, which ends at 210, and the height leaves a
    // margin of 10 at the bottom.
    gui.beginArea({290, 220, screen.x - 300, screen.y - 230}, &s.box);
    gui.space(3);
    gui.label("Test Results", s.title);
    if (results.empty()) {
        gui.label("No tests run yet. Select a test from the left panel.", s.smallLabel);
        gui.endArea();
        return;
    }
    gui.beginScrollView(resultsScroll);
    for (const TestResult& result : results) {
        gui.beginHorizontal();
        gui.label(result.passed ? "[PASS]" : "[FAIL]", result.passed ? s.pass : s.fail, {50, 0});
        gui.label(std::string(TypeName(result.testType)) + ": " + result.summary, s.label);
        gui.endHorizontal();
        gui.label("    " + result.detail, s.smallLabel);
        gui.space(5);
    }
    gui.endScrollView();
    gui.endArea();
}
