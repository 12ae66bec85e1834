/*
 * Checks the ESP bench on two levels. The plain tests hand made-up sample lists or counts to its
 * static judges, counters and drawing routines, with no car or scene, and set values on both sides
 * of a limit. The fixture tests put a live bench into a scene, let it spawn its car and drive it
 * through its panel or its own calls. There the results, the status text and the car's saved
 * settings are the shared state to watch: a run takes the settings over and must return them
 * however it ends.
 */
#include "CarTest.h"

#include "engine/platform/Files.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <gmock/gmock.h>

#include <clocale>
#include <locale>

namespace {

using Bench = Vekt_ESPDetailedTest;
using Sample = Bench::Sample;
using Result = Bench::TestResult;

/// Samples 0.02 s apart, each made by `make(index)`.
std::vector<Sample> Samples(int count, const std::function<void(int, Sample&)>& make) {
    // The samples start at their defaults and get their time before the maker runs, so a maker
    // sets only what its case is about and could still change the time.
    std::vector<Sample> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        list[size_t(i)].time = float(i) * 0.02f;
        make(i, list[size_t(i)]);
    }
    return list;
}

/// Engaged on each listed stretch [from, to) of sample indexes, with the error `onError` when it engages and
/// `offError` when it lets go.
std::vector<Sample> Engagements(std::vector<std::pair<int, int>> stretches, float onError, float offError) {
    return Samples(200, [&](int i, Sample& s) {
        for (const auto& [from, to] : stretches) {
            if (i >= from && i < to) s.espEngaged = true;
            // A stretch {10, 20} engages samples 10 to 19, puts onError on sample 10 and the
            // negated offError on sample 20. The change of sign makes the judge compare sizes, not
            // signed values. A stretch has to end before 200, or its release has no sample.
            if (i == from) s.yawErrorDegS = onError;
            if (i == to) s.yawErrorDegS = -offError;
        }
    });
}

/// Hysteresis at the test car's defaults: engage band 6, release band 2.5, least hold 0.055 s.
Result Hysteresis(const std::vector<Sample>& list) {
    // With samples 0.02 s apart a stretch {10, 20} lasts 0.2 s and clears the least hold of 0.055
    // s, while {10, 11} lasts 0.02 s and counts as a hold violation.
    return Bench::EvaluateHysteresis(list, 6, 2.5f, 0.055f);
}

// The third value is the same in every case, so a verdict can turn only on the engagements and the
// cuts. Against 20 cuts in Normal, 4 in Sport is under the quarter of 5 and passes, and 5 fails.
Bench::SportVsNormalMetrics Metrics(int esp, int cut) {
    return {esp, cut, 100};
}

/// `esp` samples with the ESP on, `oversteer` and `frontRight` of them so classified.
std::vector<Sample> Spin(float peakYaw, int esp, int oversteer, int frontRight) {
    return Samples(40, [&](int i, Sample& s) {
        // The peak is negative and stands in the first sample alone, so the judge has to search by
        // size and report 80 for -80. The flags below all begin at sample 0 and therefore overlap:
        // with 20 ESP samples, 6 on the front right pass and 5, exactly a quarter, do not.
        s.yawActualDegS = i == 0 ? -peakYaw : 0;
        s.espEngaged = i < esp;
        s.isOversteer = i < oversteer;
        s.activeWheelIndex = i < frontRight ? 1 : 3;
    });
}

std::vector<Sample> Moose(float peakYaw, int overCap, float endSpeed) {
    return Samples(120, [&](int i, Sample& s) {
        // One sample carries the peak yaw, the first overCap samples carry the sideslip, and the
        // last sample alone sets the end speed. The three limits can thus be tried one at a time.
        // The sideslip is negative but must be reported as 21.
        s.yawActualDegS = i == 10 ? peakYaw : 1;
        s.sideslipDeg = i < overCap ? -21 : 3;
        s.speed = i == 119 ? endSpeed : 60;
    });
}

/// A coast of `n` samples whose first third holds `under` and `over` ESP samples.
std::vector<Sample> Coast(int n, int under, int over) {
    return Samples(n, [&](int i, Sample& s) {
        s.speed = 80 - float(i) * 0.1f;
        // The understeer samples come first and the oversteer ones follow directly. For 300
        // samples the first third is 100, so 10 and 36 both fit inside it. 35 of 45 engaged
        // samples as oversteer still passes, 36 of 46 does not.
        s.espEngaged = i < under + over;
        s.isOversteer = i >= under && i < under + over;
    });
}

std::vector<Sample> Lift(int esp, int oversteer) {
    return Samples(100, [&](int i, Sample& s) {
        s.speed = 70;
        // Whether and when the ESP engaged reaches the judge as separate arguments, so these
        // samples supply only the share of oversteer: 5 of 10 passes and 4 of 10 fails.
        s.espEngaged = i < esp;
        s.isOversteer = i < oversteer;
    });
}

TEST(EspDetailedTest, JudgesHoldTheirLimitsAtTheEdges) {
    // Three stretches are the fewest that the hysteresis judge accepts. They begin 1 s apart, so
    // no hold or gap between them comes near the 0.055 s limit.
    const std::vector<std::pair<int, int>> three = {{10, 20}, {60, 70}, {110, 120}};
    // The verdict is worked out while the table is built, so a row holds a finished result beside
    // what it should be, whichever judge produced it.
    struct Case {
        const char* what;
        Result result;
        bool passed;
        const char* summary; ///< Its beginning.
    };
    // Neighbouring rows usually differ by one step across a limit, so moving a limit breaks a
    // named row. For the speed factor, losses of 80 - 70 = 10 and 66 - 58 = 8 differ by 2 and
    // pass. Ending at 71.75 makes the second loss 8.25, and the difference of 1.75 fails.
    const Case cases[] = {
        {"two activations", Hysteresis(Engagements({{10, 20}, {60, 70}}, 13, 1)), false,
         "Insufficient transitions (2 activations, need >=3)"},
        {"clean cycles", Hysteresis(Engagements(three, 13, 1)), true,
         "Hysteresis respected (3 activations, 0 act-viol, 0 deact-viol, 0 hold-viol)"},
        {"engaged at 5.5 against a band of 6", Hysteresis(Engagements(three, 5.5f, 1)), true,
         "Hysteresis respected (3 activations, 0 act-viol"},
        {"engaged at 5.4", Hysteresis(Engagements(three, 5.4f, 1)), false,
         "Hysteresis violated (3 activations, 3 act-viol"},
        {"one violation of each kind is aliasing", Hysteresis(Engagements({{10, 11}, {60, 70}, {110, 120}}, 13, 1)),
         true, "Hysteresis respected (3 activations, 0 act-viol, 0 deact-viol, 1 hold-viol)"},
        {"released 0.02 s after engaging, twice", Hysteresis(Engagements({{10, 11}, {60, 61}, {110, 120}}, 13, 1)),
         false, "Hysteresis violated (3 activations, 0 act-viol, 0 deact-viol, 2 hold-viol)"},
        // An engaged ESP holds down to twice the smaller band, 5 deg/s: letting go at 5.4 is right.
        {"released just under the hold threshold", Hysteresis(Engagements(three, 13, 5.4f)), true,
         "Hysteresis respected (3 activations, 0 act-viol, 0 deact-viol, 0 hold-viol)"},
        {"released well above it", Hysteresis(Engagements(three, 13, 5.6f)), false,
         "Hysteresis violated (3 activations, 0 act-viol, 3 deact-viol"},

        {"two samples past the limit",
         Bench::EvaluateSideslipSpinRisk(Samples(50, [](int i, Sample& s) { s.sideslipDeg = i < 2 ? 12.f : 4.f; }), 10),
         false, "Failed to exceed sideslipMaxAngle (10.0 deg)"},
        {"past it, ESP on, never oversteer",
         Bench::EvaluateSideslipSpinRisk(Samples(50,
                                                 [](int i, Sample& s) {
                                                     // Five samples pass the limit of 10 and the ESP is
                                                     // on in three of them, which gives the 3/5 in the
                                                     // summary. None is marked as oversteer, and that
                                                     // alone keeps the engagement from counting as a
                                                     // catch.
                                                     s.sideslipDeg = i < 5 ? -12.f : 4.f;
                                                     s.espEngaged = i < 3;
                                                     s.speed = 70;
                                                 }),
                                         10),
         false, "ESP bailed (forward-speed gate) (peak beta 12.0 deg, ESP-on 3/5)"},
        {"past it as oversteer",
         Bench::EvaluateSideslipSpinRisk(Samples(50,
                                                 [](int i, Sample& s) {
                                                     s.sideslipDeg = i < 5 ? 12.f : 4.f;
                                                     // The same three samples are marked as engaged and
                                                     // as oversteer, so the count stays 3/5 but the
                                                     // verdict becomes a pass.
                                                     s.espEngaged = s.isOversteer = i < 3;
                                                 }),
                                         10),
         true, "ESP engaged on sideslip trigger (peak beta 12.0 deg, ESP-on 3/5)"},

        {"Normal provokes too little", Bench::JudgeSportVsNormal(Metrics(9, 0), Metrics(0, 0), "a", "b"), false,
         "Normal-mode provocation failed (ESP samples=9, need >=10)"},
        {"Sport cuts under a quarter of Normal's", Bench::JudgeSportVsNormal(Metrics(30, 20), Metrics(20, 4), "a", "b"),
         true, "Sport widened & engine cut suppressed (Normal ESP=30 cut=20 | Sport ESP=20 cut=4)"},
        {"Sport cuts a quarter", Bench::JudgeSportVsNormal(Metrics(30, 20), Metrics(20, 5), "a", "b"), false,
         "Sport did not relax intervention"},
        {"under three cuts always do", Bench::JudgeSportVsNormal(Metrics(30, 4), Metrics(20, 2), "a", "b"), true,
         "Sport widened"},
        {"three do not", Bench::JudgeSportVsNormal(Metrics(30, 4), Metrics(20, 3), "a", "b"), false, "Sport did not"},
        {"Sport acts more", Bench::JudgeSportVsNormal(Metrics(30, 0), Metrics(31, 0), "a", "b"), false,
         "Sport did not"},

        {"comparable entries", Bench::JudgePreserveSpeed(80, 70, 9, 66, 58, 9), true,
         "preserveSpeedFactor effective (loss f=0: 10.0 km/h, f=1: 8.0 km/h)"},
        {"an entry at 55", Bench::JudgePreserveSpeed(80, 70, 9, 55, 50, 9), false,
         "Entry speed mismatch (f=0 start=80, f=1 start=55 km/h)"},
        {"no ESP", Bench::JudgePreserveSpeed(80, 70, 4, 80, 70, 9), false,
         "ESP did not engage (f=0 samples=4, f=1 samples=9)"},
        {"a delta of 1.75", Bench::JudgePreserveSpeed(80, 70, 9, 80, 71.75f, 9), false,
         "preserveSpeedFactor ineffective"},

        {"yaw gone", Bench::EvaluateSpinRecovery(Spin(9.9f, 20, 20, 20)), false,
         "Yaw injection didn't persist (peak 9.9 deg/s)"},
        {"four ESP samples", Bench::EvaluateSpinRecovery(Spin(80, 4, 4, 4)), false,
         "ESP did not engage (peak yaw 80.0 deg/s, 4 ESP samples)"},
        {"outer front braked", Bench::EvaluateSpinRecovery(Spin(80, 20, 11, 6)), true,
         "Spin recovery braked actual-outer front (peak yaw 80 deg/s, ESP 20, oversteer 11, FR brake 6)"},
        {"a quarter on the outer front", Bench::EvaluateSpinRecovery(Spin(80, 20, 11, 5)), false,
         "Wrong wheel for spin direction"},

        {"a peak yaw of 10", Bench::EvaluateMoose(Moose(10, 0, 60)), false,
         "Moose maneuver not registered (peak yaw 10.0 deg/s)"},
        {"four over the cap", Bench::EvaluateMoose(Moose(40, 4, 50)), true,
         "Moose completed within envelope (peak beta 21.0 deg, peak yaw 40.0 deg/s, end 50 km/h)"},
        {"five over it", Bench::EvaluateMoose(Moose(40, 5, 50)), false, "Moose exceeded envelope"},
        {"ending at 15", Bench::EvaluateMoose(Moose(40, 0, 15)), false, "Moose exceeded envelope"},

        {"29 samples", Bench::EvaluateSkidpad(Coast(29, 0, 0)), false, "Skidpad too short"},
        {"35 over 10 under", Bench::EvaluateSkidpad(Coast(300, 10, 35)), true,
         "Skidpad coast stable — car held the circle"},
        {"36 over 10 under", Bench::EvaluateSkidpad(Coast(300, 10, 36)), false, "Skidpad coast lost control"},
        {"no ESP in the first third", Bench::EvaluateSkidpad(Coast(30, 0, 0)), true, "Skidpad coast stable"},

        {"caught at 1.0 s", Bench::EvaluateLiftOff(Lift(10, 5), true, 1), true,
         "ESP caught lift-off transient (engage in 1000 ms, oversteer 5/10)"},
        {"caught at 1.02 s", Bench::EvaluateLiftOff(Lift(10, 5), true, 1.02f), false,
         "ESP caught lift-off (late or wrong class)"},
        {"four of ten oversteer", Bench::EvaluateLiftOff(Lift(10, 4), true, 0.5f), false,
         "ESP caught lift-off (late or wrong class)"},
        {"never engaged", Bench::EvaluateLiftOff({}, false, -1), false, "ESP did not engage on lift-off"},
    };
    // The rows share one loop, so each failure prints the row's description. Summaries are matched
    // by their beginning, which lets a row leave out the figures it is not about.
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.passed, c.passed) << c.what << ": " << c.result.summary;
        EXPECT_THAT(c.result.summary, testing::StartsWith(c.summary)) << c.what;
    }

    // The moose's window: fewer than 10 deg/s of yaw means the lane change never ran.
    EXPECT_EQ(Bench::EvaluateMoose({}).detail, "Yaw rate stayed below 10 deg/s across 0 samples. Lane change didn't "
                                               "execute.");
    EXPECT_EQ(Bench::EvaluateLiftOff({}, false, -1).detail,
              "Lift-off transient was not detected. Forward speed range 9999-0 km/h. If low, ESP's speed gate (14 "
              "km/h forward) may have bailed during heavy slide.");
    // An empty list is worded in two ways: the lift-off detail above prints its range as 9999-0,
    // while this call answers with words.
    EXPECT_EQ(Bench::GetSpeedRangeString({}), "no samples");
    EXPECT_EQ(Bench::HoldThreshold(6, 2.5f), 5);
    // The smaller band is doubled whichever of the two it is: here the engage band, 2 * 2 = 4, and
    // above the release band, 2 * 2.5 = 5.
    EXPECT_EQ(Bench::HoldThreshold(2, 2.5f), 4);
}

TEST(EspDetailedTest, AMotorCutIsCountedOnlyOnTheDrivenWheelsUnderThrottle) {
    // Samples 0 to 3 have 60 N·m at the rear and full throttle, 4 to 7 have 20 N·m and full
    // throttle, and 8 and 9 have 20 N·m at 0.4 throttle. Only the middle four count as cuts.
    const auto list = Samples(10, [](int i, Sample& s) {
        s.espEngaged = true;
        s.throttleInput = i < 8 ? 1.f : 0.4f;
        s.rearLeftMotor = s.rearRightMotor = i < 4 ? 60.f : 20.f;
        s.frontLeftMotor = s.frontRightMotor = 300;
        s.maxBrakeNm = float(i);
    });
    EXPECT_EQ(Bench::CountSportVsNormalMetrics(list, false, true).motorCutCount, 4) << "60 N·m is no cut";
    // With the front wheels included, the mean in samples 4 to 7 is (300 + 300 + 20 + 20) / 4 =
    // 160, well above a cut.
    EXPECT_EQ(Bench::CountSportVsNormalMetrics(list, true, true).motorCutCount, 0) << "a mean over four wheels";
    EXPECT_EQ(Bench::CountSportVsNormalMetrics(list, false, false).motorCutCount, 0);
    // With no driven wheels there can be no cut, yet the engagements and the highest brake torque
    // are still taken over all ten samples.
    EXPECT_EQ(Bench::CountSportVsNormalMetrics(list, false, false).espOnCount, 10);
    EXPECT_EQ(Bench::CountSportVsNormalMetrics(list, false, false).maxBrakeObserved, 9);
    // The samples end at 1.98 s and the slow part begins with sample 70 at 1.40 s. A window of
    // half a second sees only 50, while one much longer would mix in the 80.
    const auto corner = Samples(100, [](int i, Sample& s) { s.speed = i >= 70 ? 50.f : 80.f; });
    EXPECT_FLOAT_EQ(Bench::ComputeCorneringSpeedRetention(corner), 50) << "the last half second";
}

TEST(EspDetailedTest, SamplesReadTheirBodyAsTheCarMoves) {
    EXPECT_EQ(Bench::SideslipOf({3, 0, 0.5f}), 0) << "barely moving forward";
    // Taken against the signed z this would come out as 135 degrees, so a car rolling backwards
    // would look like one in a violent slide.
    EXPECT_NEAR(Bench::SideslipOf({1, 0, -1}), 45, 1e-3) << "against |z|, also backing";
    // The speed is 0.3, its square 0.09. Below 0.1 the direction of travel means too little, and
    // the angle is given as 0 instead of the 90 that the vector itself would yield.
    EXPECT_EQ(Bench::DriftAngleOf({0, 0, 1}, {0.3f, 0, 0}), 0) << "a squared speed under 0.1";
    EXPECT_NEAR(Bench::DriftAngleOf({0, 0, 1}, {1, 0, 1}), 45, 1e-3) << "to the right of the nose";
    EXPECT_NEAR(Bench::DriftAngleOf({0, 0, 1}, {-1, 0, 1}), -45, 1e-3);
}

TEST(EspDetailedTest, GraphsMapValuesToRowsAndDrawWholeLines) {
    // Values beyond the scale stay on the graph: 100 and -100 on a scale of 80 land 27 rows either
    // side of the zero row, 30. The unsigned mapping below likewise ends at rows 59 and 0.
    EXPECT_EQ(Bench::SignedToY(100, 80), 57);
    EXPECT_EQ(Bench::SignedToY(-100, 80), 3);
    EXPECT_EQ(Bench::SignedToY(0, 80), 30);
    EXPECT_EQ(Bench::UnsignedToY(5000, 4000), 59);
    EXPECT_EQ(Bench::UnsignedToY(-10, 4000), 0);

    const Color clear = Color::clear(), ink = Color::white();
    // Pixels lie row by row, so column x of row y is at y * GraphW + x. The two checks at the end
    // of this test rely on that.
    std::vector<Color> pixels(size_t(Bench::GraphW * Bench::GraphH), clear);
    const auto inked = [&] { return std::count(pixels.begin(), pixels.end(), ink); };
    // Both ends of a line belong to it: columns 0 to 5 make 6 pixels, and rows 0 to 59 below make
    // 60.
    Bench::DrawLine(pixels, 0, 30, 5, 30, ink);
    EXPECT_EQ(inked(), 6);
    std::fill(pixels.begin(), pixels.end(), clear);
    Bench::DrawLine(pixels, 10, 0, 10, 59, ink);
    EXPECT_EQ(inked(), 60);
    Bench::DrawLine(pixels, 590, 10, 650, 40, ink); // off the right edge: clipped, and it still ends
    Bench::FillColumn(pixels, 600, 0, 59, ink);
    // The rows are given in reverse and both lie outside the image. The column must still be
    // filled from row 59 down to row 0.
    Bench::FillColumn(pixels, 20, 70, -5, ink);
    EXPECT_EQ(pixels[size_t(59 * Bench::GraphW + 20)], ink);
    EXPECT_EQ(pixels[20], ink);
}

class EspBenchTest : public CarTest {
protected:
    /// The bench as a scene holds it, before its first frame.
    Ref<Bench> addBench(int capacity = 600) {
        const Ref<SceneObject> point = SceneObject::create("Vekt_SpawnPoint");
        point->transform()->setPosition({0, 0.6f, 0});
        const Ref<SceneObject> holder = SceneObject::create("Bench");
        // The holder stays inactive while the bench is added, so the capacity is in place before
        // the bench comes to life. The spawn point is made even earlier, so that it already exists
        // by then.
        holder->setActive(false);
        const Ref<Bench> bench = holder->add<Bench>();
        bench->graphCapacity = capacity;
        holder->setActive(true);
        return bench;
    }

    static std::vector<std::string> texts(const Gui& gui) {
        std::vector<std::string> found;
        // Only text commands are gathered, in the order they were drawn. Buttons are asked for
        // through the gui's own list.
        for (const GuiCommand& command : gui.commands())
            if (command.kind == GuiCommand::Kind::Text) found.push_back(command.text);
        return found;
    }
};

TEST_F(EspBenchTest, TheRingKeepsTheLatestSamplesAndAGraphRedrawsFromThem) {
    // A capacity of 50 is raised to 100, the least the bench works with.
    const Ref<Bench> small = addBench(50);
    EXPECT_EQ(small->GraphCapacity(), 100);
    destroyNow(small->object().get());

    const Ref<Bench> bench = addBench();
    frame(); // the images are made and the car spawned before the first frame
    // Without a vehicle and with both counters at zero, the ring holds nothing but what this test
    // pushes.
    bench->vehicle = nullptr;
    bench->graphCount = bench->graphHead = 0;
    // The 601st push overwrites the slot of time 0. Reading goes from the oldest sample, so index
    // 0 then gives time 1 and index 599 gives time 600.
    for (int i = 0; i < 601; ++i) {
        Sample s;
        s.time = float(i);
        bench->PushGraphSample(s);
    }
    EXPECT_EQ(bench->graphCount, 600);
    EXPECT_EQ(bench->GraphSample(0).time, 1) << "the oldest is the second pushed";
    EXPECT_EQ(bench->GraphSample(599).time, 600);

    // One sample: the background and the two zero lines only.
    bench->graphCount = 1;
    bench->UpdateGraphTextures();
    // This reference is read again after the second update below, so redrawing has to change the
    // same image and not put a new one in its place.
    const GuiImage& yaw = *bench->graphImage(0);
    const Color background(0.06f, 0.06f, 0.08f, 0.9f), zero(0.2f, 0.2f, 0.25f, 1);
    EXPECT_EQ(yaw.pixel(300, 30), zero);
    EXPECT_EQ(yaw.pixel(300, 31), background);
    EXPECT_EQ(bench->graphImage(2)->pixel(300, 30), background) << "the engagement graph has no zero line";

    // The whole ring spans the width: the ESP's bar stands at the newest sample's column.
    Sample engaged;
    engaged.espEngaged = engaged.isOversteer = true;
    engaged.yawActualDegS = 100;
    // Only the count goes back to zero. The head may stand anywhere, because 600 pushes fill every
    // slot once, and the newest sample still has to come out in the last column.
    bench->graphCount = 0;
    for (int i = 0; i < 600; ++i) bench->PushGraphSample(i == 599 ? engaged : Sample());
    bench->UpdateGraphTextures();
    const GuiImage& engagement = *bench->graphImage(2);
    EXPECT_EQ(engagement.pixel(599, 9), Color(0.3f, 1, 0.3f, 1));
    EXPECT_EQ(engagement.pixel(599, 45), Color(0.4f, 0.5f, 1, 1));
    EXPECT_EQ(engagement.pixel(598, 9), background);
    // A yaw of 100 stands on row 57, as SignedToY(100, 80) gives in the drawing test above.
    EXPECT_EQ(yaw.pixel(599, 57), Color(1, 0.95f, 0.2f, 1));
}

TEST_F(EspBenchTest, TheCsvKeepsItsPointsOnACommaDeviceAndANewFileIsWholeOrAbsent) {
    const Ref<Bench> bench = addBench();
    // With nothing recorded the path becomes a plain notice and no file is written.
    bench->ExportSamplesCSV("manual");
    EXPECT_EQ(bench->lastCsvPath, "(no samples)");
    EXPECT_TRUE(Files::list(Files::dataPath("Vekt_ESP_Tests")).empty());

    // The values need rounding to the decimals of their columns: 61.255 becomes 61.26, -12.3456
    // becomes -12.346 and 1234.56 becomes 1234.6. The even samples have no active wheel, which is
    // why the first row shows -1.
    bench->samples = Samples(300, [](int i, Sample& s) {
        s.speed = 61.255f;
        s.yawActualDegS = -12.3456f;
        s.activeWheelIndex = i % 2 ? 1 : -1;
        s.espEngaged = true;
        s.rearRightMotor = 1234.56f;
    });
    // Where the device writes decimals with a comma, the file still has points.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet. Because it has no name, making it global leaves the
    // C library's setting alone, so that one is switched separately on the next line to cover both
    // ways of formatting numbers.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where the machine has it
    bench->ExportSamplesCSV("manual");
    // Both settings are restored before the first assertion, since a failing ASSERT leaves the
    // test at once and would pass the comma on to later tests.
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");

    ASSERT_THAT(Files::nameOf(bench->lastCsvPath), testing::MatchesRegex("vekt_esp_manual_[0-9]{8}_[0-9]{6}\\.csv"));
    const std::string text = *Files::readText(bench->lastCsvPath);
    // The header and 300 rows make 301 lines, and the last one is ended by a newline too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 301);
    EXPECT_THAT(text, testing::StartsWith("time,speed_kmh,yaw_actual_degS,yaw_ref_degS,yaw_error_degS,beta_deg,"
                                          "beta_rate_degS,max_brake_Nm,active_wheel,esp,esp_indicator,is_oversteer,"
                                          "abs,tcs,steer_deg,throttle,brake,drift_deg,fl_motor,fr_motor,rl_motor,"
                                          "rr_motor\n0.0000,61.26,-12.346,0.000,0.000,0.000,0.000,0.0,-1,1,0,0,0,0,"
                                          "0.00,0.000,0.000,0.000,0.0,0.0,0.0,1234.6\n0.0200,"));
    EXPECT_FALSE(Files::exists(bench->lastCsvPath + ".tmp"));
    takeLog(LogLevel::Info);
}

TEST_F(EspBenchTest, RunAllStaysBusyToTheEndAndGivesTheSettingsBackOnce) {
    const Ref<Bench> bench = addBench();
    frame(2);
    ASSERT_TRUE(bench->vehicle);
    const Ref<Vekt_Stability> stability = bench->vehicle->Stability();
    ASSERT_TRUE(stability);
    // Both settings get values that the scenarios have to change and give back, so a return to
    // mere defaults would be noticed.
    stability->espMode = Vekt_Stability::ESPMode::Sport;
    stability->preserveSpeedFactor = 0.7f;

    Gui gui;
    const auto pass = [&] {
        gui.begin({1920, 1080}, {});
        bench->OnGUI(gui);
        gui.end();
    };
    // The press is stored before the panel is drawn, and the next pass answers it when it reaches
    // the button with this label.
    gui.press("Run All Detailed Tests");
    pass();
    ASSERT_TRUE(bench->testRunning);

    // Between the first scenario and the second the bench is still busy, its panel still refuses another run.
    ASSERT_TRUE(runUntil([&] { return !bench->results.empty(); }, 60));
    EXPECT_TRUE(bench->testRunning);
    EXPECT_TRUE(bench->savedSettings);
    EXPECT_EQ(bench->testStatus, "Hysteresis: Complete");
    // The button list belongs to the last pass drawn, so the panel is drawn again to see it in its
    // busy state.
    pass();
    EXPECT_THAT(gui.buttons(), testing::Not(testing::Contains("1. Hysteresis")));
    EXPECT_THAT(gui.buttons(), testing::Contains("STOP Test"));
    // This goes around the panel, so the bench itself has to refuse the run and not just hide the
    // button.
    bench->RunTest(Bench::DetailedTestType::Skidpad);
    EXPECT_EQ(bench->results.size(), 1u) << "no second run while busy";

    // Each scenario begins from the car's own settings, and the last one's stay with the car no longer.
    ASSERT_TRUE(runUntil([&] { return bench->results.size() == 3; }, 120));
    EXPECT_EQ(stability->preserveSpeedFactor, 0.7f);
    ASSERT_TRUE(runUntil([&] { return !bench->testRunning; }, 300));
    EXPECT_EQ(bench->testStatus, "All detailed ESP tests complete");
    // The size is asserted because the loop below indexes eight results. They must come in the
    // order of the enumeration.
    ASSERT_EQ(bench->results.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bench->results[size_t(i)].type, Bench::DetailedTestType(i));
    EXPECT_FALSE(bench->savedSettings);
    EXPECT_EQ(stability->espMode, Vekt_Stability::ESPMode::Sport);
    EXPECT_EQ(stability->preserveSpeedFactor, 0.7f);
    EXPECT_FALSE(bench->vehicle->Inputs()->overridePlayerInputs);
}

TEST_F(EspBenchTest, ALongStatusBreaksOntoMoreLinesOfTheNarrowPanel) {
    const Ref<Bench> bench = addBench();
    frame(2);
    // The status is set by hand, so the layout is tested without any run.
    bench->testStatus = "Sport/Normal [Normal]: Accelerate to 80 km/h";
    Gui gui;
    gui.begin({1440, 1080}, {});
    bench->OnGUI(gui);
    gui.end();
    // These point into the gui's own command list, so the gui must not be drawn again before the
    // checks below are done.
    const GuiCommand* status = nullptr;
    const GuiCommand* header = nullptr;
    for (const GuiCommand& command : gui.commands()) {
        if (command.kind != GuiCommand::Kind::Text) continue;
        if (command.text == bench->testStatus) status = &command;
        if (command.text == "Status:") header = &command;
    }
    ASSERT_TRUE(status && header);
    EXPECT_TRUE(status->style.wordWrap);
    // One line has a height of 1 and two lines a height of 2, so 1.5 tells them apart with room
    // for rounding.
    EXPECT_GT(status->rect.height, status->style.lineHeight() * 1.5f) << "two lines, not one cut short";
    EXPECT_LE(status->rect.xMax(), header->clip.xMax());
}

TEST_F(EspBenchTest, StopMidRunAddsNothingAndGivesTheCarBack) {
    const Ref<Bench> bench = addBench();
    frame(2);
    ASSERT_TRUE(bench->vehicle);
    const Ref<Vekt_Stability> stability = bench->vehicle->Stability();
    const Vekt_Stability::ESPMode mode = stability->espMode;
    const float factor = stability->preserveSpeedFactor;
    // The earlier result has the same type as the run that is about to be stopped, so the stop
    // must neither replace nor remove it.
    bench->results.push_back({Bench::DetailedTestType::PreserveSpeed, true, "earlier", ""});

    bench->RunTest(Bench::DetailedTestType::PreserveSpeed);
    run(3); // accelerating, with the settings changed
    ASSERT_TRUE(bench->testRunning);
    EXPECT_EQ(stability->espMode, Vekt_Stability::ESPMode::Normal);
    EXPECT_TRUE(bench->vehicle->Inputs()->overridePlayerInputs);

    Gui gui;
    gui.press("STOP Test");
    gui.begin({1920, 1080}, {});
    bench->OnGUI(gui);
    gui.end();
    EXPECT_EQ(bench->testStatus, "Stopped");
    EXPECT_FALSE(bench->testRunning);
    ASSERT_EQ(bench->results.size(), 1u);
    EXPECT_EQ(bench->results[0].summary, "earlier") << "the earlier result stays";
    EXPECT_EQ(stability->espMode, mode);
    EXPECT_EQ(stability->preserveSpeedFactor, factor);
    EXPECT_FALSE(bench->vehicle->Inputs()->overridePlayerInputs);
    // The length stands for the text: a run that carried on would write a status such as that of
    // its next phase, and the size would change.
    const size_t status = bench->testStatus.size();
    run(2);
    EXPECT_EQ(bench->testStatus.size(), status) << "nothing of the run goes on";
    // The gui has had a single pass, so the button is answered before the status is drawn and the
    // player sees the stop at once.
    EXPECT_THAT(texts(gui), testing::Contains("Stopped"));
}

} // namespace
