/*
 * Checks the handling bench from its report text up to a driven car. The Evaluate functions turn
 * measured values into a finished result, so their limits are tested with plain numbers and no
 * driving. The panel and report tests put such results straight into the bench's list and read
 * back what is drawn or written. The last tests run real suites and check that stopping or
 * destroying the bench releases the car's inputs and the shared preset selection.
 */
#include "CarTest.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using Bench = Vekt_BehaviorTest;

TEST(BehaviorTest, ReportNumbersReadTheSameOnEveryDevice) {
    using namespace Vekt_SelfTestText;
    EXPECT_EQ(JsonFloat(0.5), "0.5");
    EXPECT_EQ(JsonFloat(2.0), "2");
    EXPECT_EQ(JsonFloat(0.12345678), "0.123457");
    // Rounding to six decimals leaves a negative zero, which must lose its sign so that equal
    // values read the same. Fixed does likewise with -0.04 below.
    EXPECT_EQ(JsonFloat(-0.0000001), "0");
    // JSON has no notation for NaN, so null keeps the report readable by a parser.
    EXPECT_EQ(JsonFloat(std::nan("")), "null");
    EXPECT_EQ(Fixed(2.345, 2), "2.35");
    EXPECT_EQ(Fixed(-0.04, 1), "0.0");
    // Characters with a short escape use it; other control characters take the four-digit form.
    EXPECT_EQ(JsonStr(std::string_view("a\"b\\c\td\x01")), "\"a\\\"b\\\\c\\td\\u0001\"");
    // Without quotes, so a missing text differs from one that reads null.
    EXPECT_EQ(JsonStr(std::nullopt), "null");
}

TEST(BehaviorTest, RaceLimitsHoldAtTheirEdges) {
    struct Case {
        Bench::TestResult result;
        bool passed;
        const char* summary;
    };
    // Values on a limit pass and the next step beyond fails: 60 m against 60.1, 10 locked frames
    // against 11, 70 of 100 samples against 69. On the corner the change is the second yaw rate
    // minus the first: from 20 to 40 is +20, which fails as oversteer, while from 40 to 20 is -20,
    // understeer, which is allowed.
    const Case cases[] = {
        {Bench::EvaluateBrake(100, 60, 10, 0.5f), true, "Stopped in 60.0 m"},
        {Bench::EvaluateBrake(100, 60.1f, 0, 0.5f), false, "Stop distance 60.1 m"},
        {Bench::EvaluateBrake(100, 40, 11, 0.5f), false, nullptr},
        {Bench::EvaluateSkidpad(0.9f, 3, 70, 100), true, "Peak 0.90 g, sustained 3.00 s"},
        {Bench::EvaluateSkidpad(0.9f, 3, 69, 100), false, "Yaw direction inconsistent"},
        {Bench::EvaluateSkidpad(0.84f, 3, 100, 100), false, "Insufficient lateral grip (peak 0.84 g)"},
        {Bench::EvaluateSkidpad(0.9f, 2.99f, 100, 100), false, "Grip not sustained"},
        {Bench::EvaluateSlalom(110, 5), true, "Peak yaw 110 deg/s, end vx 5.0 m/s"},
        {Bench::EvaluateSlalom(111, 20), false, "Yaw spike 111 deg/s"},
        {Bench::EvaluateSlalom(50, 4.9f), false, "Lost forward momentum"},
        {Bench::EvaluateThrottleOnCorner(30, 45), true, "balanced (Δyaw 15.0 deg/s)"},
        {Bench::EvaluateThrottleOnCorner(40, 20), true, "understeer (Δyaw -20.0 deg/s)"},
        {Bench::EvaluateThrottleOnCorner(20, 40), false, "oversteer (Δyaw 20.0 deg/s)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.passed, c.passed) << c.result.testName << ": " << c.result.summary;
        EXPECT_EQ(c.result.suite, Bench::Suite::Race);
        // A case without a summary checks only the verdict.
        if (c.summary) {
            EXPECT_EQ(c.result.summary, c.summary);
        }
    }
    const auto locked = Bench::EvaluateBrake(100, 40, 11, 0.5f);
    EXPECT_EQ(locked.metrics.size(), 5u);
    // Metrics keep a fixed order, so the frame count is looked up by position, together with its
    // name.
    EXPECT_EQ(locked.metrics[2], (std::pair<std::string, float>{"maxConsecutiveLockFrames", 11}));
    // 5 of 8 samples are 62.5 %, which reads 62.
    EXPECT_EQ(Bench::EvaluateSkidpad(0.9f, 3, 5, 8).detail,
              "Yaw rate matched steer direction only 62% of samples. Vehicle may be sliding wide or spinning.");
}

TEST(BehaviorTest, DriftLimitsHoldAtTheirEdges) {
    struct Case {
        Bench::TestResult result;
        bool passed;
        const char* summary;
    };
    // Again each limit is taken from both sides: 25 degrees of drift within 1.00 s passes, 24.9
    // degrees or 1.01 s does not. The last two arguments of the sustain check do not alter the
    // band it names: with 10 and 70 the text still says 18 to 55.
    const Case cases[] = {
        {Bench::EvaluateDriftInitiate(25, 1.0f), true, "Peak |β| 25.0° at t=1.00 s"},
        {Bench::EvaluateDriftInitiate(30, 1.01f), false, "Initiation too slow (1.01 s)"},
        {Bench::EvaluateDriftInitiate(24.9f, 0.2f), false, "Initiation insufficient (peak |β| 24.9°)"},
        {Bench::EvaluateDriftSustain(80, 100, 18, 55), true, "|β| stayed in band 80% of window"},
        {Bench::EvaluateDriftSustain(79, 100, 10, 70), false, "|β| in [18, 55]° only 79% of window"},
        // Percentages round half to even: 12.5 % reads 12, 87.5 % reads 88.
        {Bench::EvaluateDriftSustain(1, 8, 10, 70), false, "|β| in [18, 55]° only 12% of window"},
        {Bench::EvaluateDriftSustain(7, 8, 18, 55), true, "|β| stayed in band 88% of window"},
        {Bench::EvaluateCounterSteerRecovery(90, 30), true, "Yaw stabilized to 30.0 deg/s, peak |β| 90°"},
        {Bench::EvaluateCounterSteerRecovery(91, 10), false, "Spun out (|β| peaked 91°)"},
        {Bench::EvaluateCounterSteerRecovery(40, 30.1f), false, "Yaw not stabilized (30.1 deg/s at t=1.5 s)"},
        {Bench::EvaluateThrottleModulation(60), true, "Held drift on throttle (peak |β| 60°)"},
        {Bench::EvaluateThrottleModulation(61), false, "Spun on throttle (peak |β| 61°)"},
        {Bench::EvaluateTransitionSDrift(false, -1, 0), false, "No sign reversal"},
        {Bench::EvaluateTransitionSDrift(true, 2, 20), true, "Reversed at 2.00 s, new-side peak 20.0°"},
        {Bench::EvaluateTransitionSDrift(true, 2.01f, 30), false, "Reversal too slow (2.01 s)"},
        {Bench::EvaluateTransitionSDrift(true, 1, 19.9f), false, "New-side drift weak (peak |β| 19.9°)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.passed, c.passed) << c.result.testName << ": " << c.result.summary;
        EXPECT_EQ(c.result.suite, Bench::Suite::Drift);
        EXPECT_EQ(c.result.summary, c.summary);
    }
    // With no reversal there is no time to give, and the -1 passed in is stored as it is.
    EXPECT_EQ(Bench::EvaluateTransitionSDrift(false, -1, 0).metrics[1].second, -1);
}

// A left drift has β > 0, and steer −1 would turn further into it.
TEST(BehaviorTest, CounterSteerOpposesTheDrift) {
    EXPECT_EQ(Bench::CounterSteerFor(35), 1);
    // A car that is not sliding has no side to oppose; zero falls in with the positive side, so
    // the answer is still a full steer.
    EXPECT_EQ(Bench::CounterSteerFor(0), 1);
    EXPECT_EQ(Bench::CounterSteerFor(-35), -1);
}

class BehaviorBenchTest : public EngineTest {};

TEST_F(BehaviorBenchTest, PanelGreysWhatARunningSuiteForbidsAndReportsItsCounts) {
    const auto bench = SceneObject::create("Bench")->add<Vekt_BehaviorTest>();
    EXPECT_EQ(bench->GetActiveBehaviorName(), "—");
    Gui gui;
    // One whole drawing of the panel. The buttons and commands are read after it, and a press is
    // acted on by the next one.
    const auto pass = [&] {
        gui.begin({1280, 720}, {});
        bench->OnGUI(gui);
        gui.end();
    };
    pass();
    const auto& idle = gui.buttons();
    EXPECT_EQ(std::count(idle.begin(), idle.end(), "Run Race Suite"), 0); // no car yet
    // Only buttons that can be pressed are listed, so a count of 0 means greyed out or absent.
    EXPECT_EQ(std::count(idle.begin(), idle.end(), "Stop"), 1);
    EXPECT_EQ(std::count(idle.begin(), idle.end(), "Respawn"), 1);

    // Set by hand: the panel reads just this flag, so no suite has to run.
    bench->testRunning = true;
    // Two of the three pass, since a yaw peak of 200 is over the slalom's 110. The results come
    // from both suites, so both headings must appear.
    bench->results = {Bench::EvaluateSlalom(50, 20), Bench::EvaluateSlalom(200, 20),
                      Bench::EvaluateThrottleModulation(30)};
    pass();
    const auto& running = gui.buttons();
    EXPECT_EQ(std::count(running.begin(), running.end(), "Respawn"), 0);
    EXPECT_EQ(std::count(running.begin(), running.end(), "Export Now (JSON)"), 0);
    EXPECT_EQ(std::count(running.begin(), running.end(), "Clear Results"), 1);
    std::vector<std::string> texts;
    for (const GuiCommand& command : gui.commands())
        if (command.kind == GuiCommand::Kind::Text) texts.push_back(command.text);
    EXPECT_THAT(texts, testing::Contains("2 / 3 passed"));
    EXPECT_THAT(texts, testing::Contains("Race suite"));
    EXPECT_THAT(texts, testing::Contains("Drift suite"));

    // Clearing stays possible while a suite runs, unlike respawning and exporting.
    gui.press("Clear Results");
    pass();
    EXPECT_TRUE(bench->results.empty());
}

TEST_F(BehaviorBenchTest, ExportWithoutResultsWritesNothing) {
    const auto bench = SceneObject::create("Bench")->add<Vekt_BehaviorTest>();
    bench->ExportReport(Bench::Suite::Race);
    EXPECT_EQ(bench->lastReportPath, "(no results)");
}

TEST_F(BehaviorBenchTest, ReportLaysOutEachTestAndItsMetrics) {
    const auto bench = SceneObject::create("Bench")->add<Vekt_BehaviorTest>();
    // One result with metrics and one without, to cover both layouts as well as one pass and one
    // failure in the summary.
    bench->results = {Bench::EvaluateSlalom(50, 20),
                      Bench::MakeFailedResult(Bench::Suite::Race, "Brake_100_0", "Could not reach 100 km/h", "x")};
    const std::string json = bench->ReportJson(Bench::Suite::Race);
    // The text is compared, not parsed, so spacing and the order of fields count as part of the
    // format.
    EXPECT_TRUE(json.starts_with("{\n  \"schemaVersion\": 1,\n  \"timestamp\": \""));
    EXPECT_NE(json.find("  \"summary\": { \"passed\": 1, \"failed\": 1, \"total\": 2 },\n"), std::string::npos);
    EXPECT_NE(json.find("  \"behavior\": null,\n"), std::string::npos);
    EXPECT_NE(json.find("      \"metrics\": {\n        \"peakYawRate_degps\": 50,\n        \"endLocalVx_mps\": 20\n"
                        "      }\n    },\n"),
              std::string::npos);
    // An empty set of metrics stays on one line, and the last test has no comma after it.
    EXPECT_NE(json.find("      \"metrics\": {}\n    }\n  ]\n}\n"), std::string::npos);
}

// The demo test car on the flat road, driven by the bench itself.
class BehaviorSuiteTest : public CarTest {
protected:
    Ref<Vekt_BehaviorTest> addBench() {
        const Ref<Vekt_BehaviorTest> bench = SceneObject::create("Bench")->add<Vekt_BehaviorTest>();
        // Two frames give the bench time to get its vehicle before a suite is started.
        frame(2);
        return bench;
    }
};

TEST_F(BehaviorSuiteTest, StopMidSuiteKeepsTheResultsAndNothingOfTheStoppedTestFollows) {
    const Ref<Vekt_BehaviorTest> bench = addBench();
    ASSERT_TRUE(bench->vehicle);
    bench->RunSuite(Bench::Suite::Race);
    // The first test ends within 13 s; the second is then accelerating.
    ASSERT_TRUE(
        runUntil([&] { return bench->results.size() == 1 && bench->testStatus.starts_with("Race 2/5: Acc"); }, 20));
    // Stopped in the middle of a test, while the bench itself is pressing the pedals.
    bench->StopActiveTest();
    EXPECT_EQ(bench->testStatus, "Stopped");
    EXPECT_FALSE(bench->testRunning);
    EXPECT_FALSE(bench->vehicle->Inputs()->overrideInternalInputs());
    // Longer than the first test took, so a routine that was still alive would by now have added a
    // result, changed the status or taken the inputs again.
    run(15);
    EXPECT_EQ(bench->results.size(), 1u);
    EXPECT_EQ(bench->testStatus, "Stopped");
    EXPECT_FALSE(bench->vehicle->Inputs()->overrideInternalInputs());
}

// The selection is for every car and kept in memory across scenes: the city must not drive on the bench's preset.
TEST_F(BehaviorSuiteTest, TheBenchGivesEveryCarThePresetSelectionItFoundWhenItGoes) {
    const Asset<Vekt_Settings> settings = Vekt_RuntimeSettings::VektSettingsInstance();
    const int drift = Vekt::GetBehaviorIndexByName("Drift");
    // Must not be 0, the index each round starts from, or the bench would have nothing to change
    // and to give back.
    ASSERT_GT(drift, 0);
    // Both starting values are tried, so a bench that left the flag at one fixed value would fail
    // in one of the rounds.
    for (const bool overriding : {true, false}) {
        settings->overrideBehavior = overriding;
        settings->behaviorSelectedIndex = 0;
        const Ref<Vekt_BehaviorTest> bench = addBench();
        bench->RunSuite(Bench::Suite::Drift);
        run(0.2);
        EXPECT_EQ(bench->GetActiveBehaviorName(), "Drift");
        bench->StopActiveTest();
        EXPECT_EQ(settings->behaviorSelectedIndex, drift) << "kept while the bench stands";
        // Destroyed at once, so the selection is already given back when the next line reads it.
        destroyNow(bench->object());
        EXPECT_EQ(settings->overrideBehavior, overriding);
        EXPECT_EQ(settings->behaviorSelectedIndex, 0);
    }
}

} // namespace
