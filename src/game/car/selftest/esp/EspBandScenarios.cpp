// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
// The hysteresis, sideslip, Sport and speed-preservation scenarios.
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Bench = Vekt_ESPDetailedTest;
using Result = Bench::TestResult;
using Mode = Vekt_Stability::ESPMode;

// Seconds that each run waits after ResetVehicle, so that the car dropped above the spawn point
// can come to rest before throttle is applied.
constexpr float kSettle = 0.5f;
constexpr float kBetweenSubRuns = 0.75f;
/// Of a band: what one sample's timing may blur.
constexpr float kBandSlack = 0.5f;
// Seconds of grace on the minimum hold time, because engagement is seen only at sample times and a
// hold can measure slightly short.
constexpr float kHoldSlack = 0.02f;

std::string Count(int value) {
    return std::to_string(value);
}

} // namespace

// Drives repeated corner and straight cycles so that the ESP switches on and off several times,
// then judges the transitions in the recorded samples. Mode and speed factor are overwritten on
// the car itself; FinishScenario or StopCurrentTest puts the saved values back.
Routine Vekt_ESPDetailedTest::TestHysteresis(TestResult* result) {
    testStatus = "Hysteresis: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    SetPreserveSpeed(0);
    testStatus = "Hysteresis: Accelerate to 65 km/h";
    auto accelerate = AccelerateTo(65, 1, 15);
    co_await accelerate;
    testStatus = "Hysteresis: Cycle corners";
    // Cleared only after the run-up, so the evaluation sees nothing of the acceleration or of an
    // earlier scenario.
    samples.clear();
    // Four cycles against the three activations that EvaluateHysteresis demands: one corner may
    // fail to trigger the ESP and the run can still be judged.
    for (int cycle = 0; cycle < 4; ++cycle) {
        auto corner = TimedPhase(0.6f, 0.6f, 0, 0.55f, 0, true);
        co_await corner;
        // The longer, nearly coasting straight lets the yaw error fall so that the ESP can release
        // before the next corner. Without a release there is no new rising edge to count.
        auto straight = TimedPhase(1.5f, 0.15f, 0, 0, 0, true);
        co_await straight;
    }
    *result = EvaluateHysteresis();
}

// Feeds the recorded samples and the car's present thresholds to the static judgement, which needs
// no vehicle and can therefore be run on any list of samples.
Bench::TestResult Vekt_ESPDetailedTest::EvaluateHysteresis() {
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    if (!stability) return EvaluateHysteresis(samples, 0, 0, 0);
    return EvaluateHysteresis(samples, stability->espDeadband, stability->espDeactivationDeadband,
                              stability->espMinInterventionTime);
}

float Vekt_ESPDetailedTest::HoldThreshold(float espDeadband, float espDeactivationDeadband) {
    return 2 * std::min(espDeactivationDeadband, espDeadband);
}

// A release is judged against the threshold that the ESP holds to, not the bare deactivation band: an ESP that lets
// go at twice that band is correct.
Bench::TestResult Vekt_ESPDetailedTest::EvaluateHysteresis(const std::vector<Sample>& list, float espDeadband,
                                                           float espDeactivationDeadband,
                                                           float espMinInterventionTime) {
    const float A = espDeadband, D = espDeactivationDeadband, H = espMinInterventionTime;
    const float hold = HoldThreshold(A, D);
    int activations = 0, activationViolations = 0, releaseViolations = 0, holdViolations = 0;
    // A list that begins with the ESP already on has a release without a counted activation.
    // Starting at -1 makes that first hold look at least a second long, as sample times count up
    // from zero.
    float lastActivation = -1;
    // Starts at 1 because each sample is compared with the one before it; a list of one sample or
    // none yields no transitions and ends in the insufficient result.
    for (size_t i = 1; i < list.size(); ++i) {
        const Sample& before = list[i - 1];
        const Sample& now = list[i];
        // The magnitude is used, so left and right corners are judged by the same bands.
        const float e = std::fabs(now.yawErrorDegS);
        if (!before.espEngaged && now.espEngaged) {
            ++activations;
            lastActivation = now.time;
            // Counts an engagement only when the error is clearly below the band. With a band of 4
            // deg/s, an error of 3.4 becomes 3.9 and counts, while 3.6 becomes 4.1 and does not.
            if (e + kBandSlack < A) ++activationViolations;
        } else if (before.espEngaged && !now.espEngaged) {
            // With a minimum of 0.20 s, a hold of 0.17 s becomes 0.19 and counts as too short;
            // 0.19 s becomes 0.21 and passes.
            if ((now.time - lastActivation) + kHoldSlack < H) ++holdViolations;
            // The slack works the other way here, since a release is wrong when the error is still
            // too high. With a threshold of 3 deg/s, a release at 3.6 counts (3.1 is above 3) and
            // one at 3.4 does not.
            if (e - kBandSlack > hold) ++releaseViolations;
        }
    }
    Result result;
    result.type = DetailedTestType::Hysteresis;
    // Too few activations say nothing about the bands, so this returns before the violation counts
    // are looked at and passed keeps its initial value.
    if (activations < 3) {
        result.summary = "Insufficient transitions (" + Count(activations) + " activations, need >=3)";
        result.detail = "Hysteresis band cannot be validated from " + Count(activations) +
                        " activation(s). Need at least 3 clean on/off cycles to exercise the hysteresis zone. "
                        "Activation band " +
                        Fixed(A, 1) + " deg/s, deactivation " + Fixed(D, 1) + " deg/s.";
        return result;
    }
    // Each category is limited on its own: one violation of every kind still passes, two of the
    // same kind do not.
    result.passed = activationViolations < 2 && releaseViolations < 2 && holdViolations < 2;
    result.summary = std::string(result.passed ? "Hysteresis respected (" : "Hysteresis violated (") +
                     Count(activations) + " activations, " + Count(activationViolations) + " act-viol, " +
                     Count(releaseViolations) + " deact-viol, " + Count(holdViolations) + " hold-viol)";
    result.detail = "Activation band " + Fixed(A, 1) + " deg/s, deactivation " + Fixed(D, 1) + " deg/s, min hold " +
                    Fixed(H, 2) + "s. 1 violation per category tolerated for sample aliasing.";
    return result;
}

// Throws the tail out with a short handbrake pulse and then holds steering and throttle, to see
// whether the ESP acts while the sideslip angle is beyond its limit.
Routine Vekt_ESPDetailedTest::TestSideslipSpinRisk(TestResult* result) {
    testStatus = "Sideslip: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    testStatus = "Sideslip: Accelerate to 80 km/h";
    auto accelerate = AccelerateTo(80, 1, 18);
    co_await accelerate;
    testStatus = "Sideslip: Pulse";
    // Full throttle, half steer and full handbrake for 0.18 s. Pulse records nothing, so the
    // samples begin with the slide and not with the provocation.
    auto pulse = Pulse(0.18f, 1, 0, 0.5f, 1);
    co_await pulse;
    samples.clear();
    // The steering stays at the pulse's 0.5 while the handbrake is let go, which keeps the slide
    // going long enough to collect samples over the limit.
    auto slide = TimedPhase(2.5f, 0.9f, 0, 0.5f, 0, true);
    co_await slide;
    *result = EvaluateSideslipSpinRisk();
}

Bench::TestResult Vekt_ESPDetailedTest::EvaluateSideslipSpinRisk() {
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    return EvaluateSideslipSpinRisk(samples, stability ? stability->sideslipMaxAngle : 0);
}

// Only samples with a sideslip magnitude above the limit count towards the verdict. Peak angle and
// speed range are gathered from the whole list, for the report.
Bench::TestResult Vekt_ESPDetailedTest::EvaluateSideslipSpinRisk(const std::vector<Sample>& list,
                                                                 float sideslipMaxAngle) {
    const float M = sideslipMaxAngle;
    float peak = 0, lowest = 9999, highest = 0;
    int overLimit = 0, espOn = 0;
    bool oversteer = false;
    for (const Sample& s : list) {
        const float beta = std::fabs(s.sideslipDeg);
        peak = std::max(peak, beta);
        lowest = std::min(lowest, s.speed);
        highest = std::max(highest, s.speed);
        // An angle exactly at the limit is not over it. The peak and the speed range are updated
        // above this line so that they include the samples skipped here.
        if (beta <= M) continue;
        ++overLimit;
        if (s.espEngaged) ++espOn;
        if (s.isOversteer) oversteer = true;
    }
    Result result;
    result.type = DetailedTestType::SideslipSpinRisk;
    // Fewer than three samples over the limit means that the slide was never properly provoked, so
    // the ESP is not judged and the text reports the peak that was reached.
    if (overLimit < 3) {
        result.summary = "Failed to exceed sideslipMaxAngle (" + Fixed(M, 1) + " deg)";
        result.detail = "Peak |beta| " + Fixed(peak, 1) + " deg. Forward speed range " + Fixed(lowest, 0) + "-" +
                        Fixed(highest, 0) + " km/h.";
        return result;
    }
    // Needs at least three samples with the ESP on, and at least one classified as oversteer, all
    // among those over the limit. An oversteer flag at a smaller angle does not help.
    result.passed = espOn > 2 && oversteer;
    result.summary =
        std::string(result.passed ? "ESP engaged on sideslip trigger" : "ESP bailed (forward-speed gate)") +
        " (peak beta " + Fixed(peak, 1) + " deg, ESP-on " + Count(espOn) + "/" + Count(overLimit) + ")";
    result.detail =
        "sideslipMaxAngle = " + Fixed(M, 1) + " deg. Oversteer classified: " + (oversteer ? "True" : "False") +
        ". Forward speed range during slide: " + Fixed(lowest, 0) + "-" + Fixed(highest, 0) + " km/h (gate=14 km/h).";
    return result;
}

// Runs the same manoeuvre in both modes and compares the counts. Both runs write to the one
// samples list, so the Normal figures must be taken before the Sport run starts; afterwards the
// list, and any CSV made from it, holds the Sport run alone.
Routine Vekt_ESPDetailedTest::TestSportVsNormal(TestResult* result) {
    SetMode(Mode::Normal);
    auto normalRun = SportVsNormalRun("Normal");
    co_await normalRun;
    const SportVsNormalMetrics normal = CountSportVsNormalMetrics();
    _svnNormalSpeedRange = GetSpeedRangeString(samples);
    co_await seconds(kBetweenSubRuns);
    SetMode(Mode::Sport);
    auto sportRun = SportVsNormalRun("Sport");
    co_await sportRun;
    const SportVsNormalMetrics sport = CountSportVsNormalMetrics();
    _svnSportSpeedRange = GetSpeedRangeString(samples);
    *result = JudgeSportVsNormal(normal, sport, _svnNormalSpeedRange, _svnSportSpeedRange);
}

// The label is taken by value because this is a coroutine: its frame needs a copy of its own, as
// the temporary string made by the caller is gone by the time the routine resumes.
Routine Vekt_ESPDetailedTest::SportVsNormalRun(std::string label) {
    testStatus = "Sport/Normal [" + label + "]: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Sport/Normal [" + label + "]: Accelerate to 80 km/h";
    auto accelerate = AccelerateTo(80, 1, 18);
    co_await accelerate;
    testStatus = "Sport/Normal [" + label + "]: Provoke";
    samples.clear();
    // Full throttle together with strong steering, so that a motor torque near zero during the
    // phase can be put down to an engine cut and not to a lifted pedal.
    auto provoke = TimedPhase(3.5f, 1, 0, 0.6f, 0, true);
    co_await provoke;
}

// Looks up which axles are driven on the present car; a missing axle counts as not driven.
Bench::SportVsNormalMetrics Vekt_ESPDetailedTest::CountSportVsNormalMetrics() {
    const Ref<Vekt_Axle> front = vehicle ? vehicle->FrontAxle() : nullptr;
    const Ref<Vekt_Axle> rear = vehicle ? vehicle->RearAxle() : nullptr;
    return CountSportVsNormalMetrics(samples, front && front->isPower, rear && rear->isPower);
}

// Counts samples with the ESP on and, among those, samples where the driver asks for power but the
// driven wheels get almost none. The greatest brake torque is taken from all samples, whether the
// ESP was on or not.
Bench::SportVsNormalMetrics Vekt_ESPDetailedTest::CountSportVsNormalMetrics(const std::vector<Sample>& list,
                                                                            bool frontDriven, bool rearDriven) {
    // Average torque per driven wheel, in absolute terms, below which the motor is taken to be
    // cut.
    constexpr float kCutTorque = 50;
    SportVsNormalMetrics metrics;
    for (const Sample& s : list) {
        if (s.espEngaged) ++metrics.espOnCount;
        metrics.maxBrakeObserved = std::max(metrics.maxBrakeObserved, s.maxBrakeNm);
        // A lifted throttle would also give low torque, hence the 0.5 limit. Requiring a driven
        // axle also keeps the wheel count below from being zero when it is divided by.
        if (!s.espEngaged || s.throttleInput < 0.5f || (!frontDriven && !rearDriven)) continue;
        float sum = 0;
        int wheels = 0;
        if (frontDriven) {
            sum += std::fabs(s.frontLeftMotor) + std::fabs(s.frontRightMotor);
            wheels += 2;
        }
        if (rearDriven) {
            sum += std::fabs(s.rearLeftMotor) + std::fabs(s.rearRightMotor);
            wheels += 2;
        }
        // On a rear-driven car, torques of 60 and 20 average 40 and count as a cut. With a front
        // axle also driven at 100 and 100 the average is 70 and the sample does not count.
        if (sum / float(wheels) < kCutTorque) ++metrics.motorCutCount;
    }
    return metrics;
}

Bench::TestResult Vekt_ESPDetailedTest::JudgeSportVsNormal(const SportVsNormalMetrics& normal,
                                                           const SportVsNormalMetrics& sport,
                                                           const std::string& normalRange,
                                                           const std::string& sportRange) {
    const int nE = normal.espOnCount, nC = normal.motorCutCount, sE = sport.espOnCount, sC = sport.motorCutCount;
    Result result;
    result.type = DetailedTestType::SportVsNormal;
    // Sport may keep less than a quarter of Normal's cut samples, but the limit never drops below
    // 3. With 20 cuts in Normal, Sport may have up to 4; with 4 cuts in Normal a quarter would be
    // 1, so the floor applies and 2 still pass.
    const bool cutRule = sC == 0 || float(sC) < std::max(3.0f, float(nC) * 0.25f);
    // Ten ESP samples in Normal are the least that make the comparison meaningful. Equal ESP
    // counts in both modes are accepted; Sport only must not have more.
    result.passed = nE >= 10 && sE <= nE && cutRule;
    if (nE < 10)
        result.summary = "Normal-mode provocation failed (ESP samples=" + Count(nE) + ", need >=10)";
    else
        result.summary =
            std::string(result.passed ? "Sport widened & engine cut suppressed" : "Sport did not relax intervention") +
            " (Normal ESP=" + Count(nE) + " cut=" + Count(nC) + " | Sport ESP=" + Count(sE) + " cut=" + Count(sC) + ")";
    result.detail = "Max brake Normal=" + Fixed(normal.maxBrakeObserved, 0) +
                    "Nm, Sport=" + Fixed(sport.maxBrakeObserved, 0) +
                    "Nm. Forward speed range (Normal): " + normalRange + " | (Sport): " + sportRange +
                    ". ESP's 14 km/h forward-speed gate can bail during heavy slides.";
    return result;
}

int Vekt_ESPDetailedTest::CountEspOn(const std::vector<Sample>& list) {
    return int(std::count_if(list.begin(), list.end(), [](const Sample& s) { return s.espEngaged; }));
}

std::string Vekt_ESPDetailedTest::GetSpeedRangeString(const std::vector<Sample>& list) {
    if (list.empty()) return "no samples";
    float lowest = 9999, highest = 0;
    for (const Sample& s : list) {
        lowest = std::min(lowest, s.speed);
        highest = std::max(highest, s.speed);
    }
    return Fixed(lowest, 0) + "-" + Fixed(highest, 0) + " km/h";
}

// Gives a speed in km/h, not a ratio: the mean over the last half second of samples, which smooths
// out the variation of a single end reading. An empty list gives 0.
float Vekt_ESPDetailedTest::ComputeCorneringSpeedRetention(const std::vector<Sample>& list) {
    if (list.empty()) return 0;
    const float last = list.back().time;
    double sum = 0;
    int count = 0;
    for (const Sample& s : list) {
        // Measured back from the last sample, whose own distance is 0 and which is therefore
        // included. If the list ends at 10.0 s, a sample at 9.5 is used and one at 9.4 is not.
        if (last - s.time > 0.5f) continue;
        sum += s.speed;
        ++count;
    }
    return count == 0 ? 0 : float(sum / count);
}

// Takes the same corner with the speed factor at 0 and then at 1, and compares how much speed each
// run loses.
Routine Vekt_ESPDetailedTest::TestPreserveSpeed(TestResult* result) {
    SetMode(Mode::Normal);
    SetPreserveSpeed(0);
    auto without = PreserveSpeedRun("factor=0");
    co_await without;
    // Copied out at once, because the second run overwrites the member with its own start speed
    // and clears the samples that the next two values are computed from.
    const float S0 = _preserveRunStartSpeed;
    const float E0 = ComputeCorneringSpeedRetention(samples);
    const int C0 = CountEspOn(samples);
    co_await seconds(kBetweenSubRuns);
    SetPreserveSpeed(1);
    auto with = PreserveSpeedRun("factor=1");
    co_await with;
    *result = JudgePreserveSpeed(S0, E0, C0, _preserveRunStartSpeed, ComputeCorneringSpeedRetention(samples),
                                 CountEspOn(samples));
}

// Leaves its outcome in two places for the caller: the entry speed in _preserveRunStartSpeed and
// the corner in samples. Both stay valid only until the next run.
Routine Vekt_ESPDetailedTest::PreserveSpeedRun(std::string label) {
    testStatus = "PreserveSpeed [" + label + "]: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "PreserveSpeed [" + label + "]: Accelerate to 80 km/h";
    auto accelerate = AccelerateTo(80, 1, 18);
    co_await accelerate;
    // Read after the run-up and before any steering. AccelerateTo may have timed out, so this is
    // the speed really reached and not necessarily 80.
    _preserveRunStartSpeed = vehicle ? vehicle->absoluteSpeed() : 0;
    testStatus = "PreserveSpeed [" + label + "]: Sustained corner";
    samples.clear();
    auto corner = TimedPhase(3.5f, 0.8f, 0, 0.55f, 0, true);
    co_await corner;
}

Bench::TestResult Vekt_ESPDetailedTest::JudgePreserveSpeed(float startNone, float endNone, int espNone, float startFull,
                                                           float endFull, int espFull) {
    const float S0 = startNone, S1 = startFull;
    Result result;
    result.type = DetailedTestType::PreserveSpeed;
    // Written as a negated condition so that a NaN speed, for which every comparison is false, is
    // rejected as well. Starts of 78 and 74 km/h are comparable; 80 and 65 are not, since a
    // difference of exactly 15 is refused.
    if (!(S0 > 55 && S1 > 55 && std::fabs(S0 - S1) < 15)) {
        result.summary = "Entry speed mismatch (f=0 start=" + Fixed(S0, 0) + ", f=1 start=" + Fixed(S1, 0) + " km/h)";
        result.detail = "Vehicle did not reach comparable entry speed in both runs.";
        return result;
    }
    // The factor can only show its effect while the ESP works, so both runs need at least five
    // samples with it on.
    if (espNone < 5 || espFull < 5) {
        result.summary = "ESP did not engage (f=0 samples=" + Count(espNone) + ", f=1 samples=" + Count(espFull) + ")";
        result.detail = "Corner provocation did not trigger ESP brake intervention.";
        return result;
    }
    // Each loss is taken from its own entry speed, so slightly different starts do not distort the
    // result. Going from 80 to 60 loses 20 and from 79 to 62 loses 17: the delta of 3 passes the
    // limit of 2.
    const float L0 = S0 - endNone, L1 = S1 - endFull, delta = L0 - L1;
    result.passed = delta >= 2;
    result.summary = std::string(result.passed ? "preserveSpeedFactor effective" : "preserveSpeedFactor ineffective") +
                     " (loss f=0: " + Fixed(L0, 1) + " km/h, f=1: " + Fixed(L1, 1) + " km/h)";
    result.detail = "Entry speeds: f=0 " + Fixed(S0, 0) + ", f=1 " + Fixed(S1, 0) +
                    " km/h. Delta in loss = " + Fixed(delta, 1) +
                    " km/h. Arcade factor should bleed less (threshold 2 km/h).";
    return result;
}
