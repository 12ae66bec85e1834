// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Vekt_SelfTestText::Percent;
using Result = Vekt_BehaviorTest::TestResult;
using Suite = Vekt_BehaviorTest::Suite;

// Pause in seconds between resetting the car and accelerating, used by DriftEntry for all five
// tests.
constexpr float kSettle = 0.5f;

// Leaves passed at its default. Three of the evaluators set it only in their success branch, so
// their failing results rely on that default.
Result DriftResult(std::string name) {
    Result result;
    result.suite = Suite::Drift;
    result.testName = std::move(name);
    return result;
}

// Indexed by the number each test hands to DriftEntry, 0 to 4. This list and the next must keep
// the same order as the tests.
const char* const kResetting[] = {"Drift 1/5: Initiate, resetting...", "Drift 2/5: Sustain, resetting...",
                                  "Drift 3/5: Recovery, resetting...", "Drift 4/5: Modulation, resetting...",
                                  "Drift 5/5: S-transition, resetting..."};
const char* const kAccelerating[] = {"Drift 1/5: Accelerating to 70...", "Drift 2/5: Accelerating to 70...",
                                     "Drift 3/5: Accelerating to 70...", "Drift 4/5: Accelerating to 70...",
                                     "Drift 5/5: Accelerating to 70..."};

} // namespace

// A handbrake pull with the steering to the left.
void Vekt_BehaviorTest::Flick() {
    // Set once and left in force while the caller waits or samples; the next override or
    // ReleaseInputs ends it.
    OverrideInputs(0.3f, 0, -0.8f, 1);
}

// Follows Flick: the handbrake is let go, the throttle goes up to 0.5 and the steering stays left
// but eases to -0.6, so the car is kept sliding by power.
void Vekt_BehaviorTest::Hold() {
    OverrideInputs(0.5f, 0, -0.6f, 0);
}

// Takes the signed angle, since the sign alone decides the side: 32 gives +1 and -32 gives -1.
// Exactly 0 is treated as a left drift.
float Vekt_BehaviorTest::CounterSteerFor(float capturedBeta) {
    // A left drift has β > 0 and steer −1 turns left, into the spin: steer to the other side.
    return capturedBeta >= 0 ? 1.0f : -1.0f;
}

// Common start of the five tests: reset, settle, accelerate. On failure it has already stored a
// failed result and released the inputs, so the caller must only return. The pointer must stay
// valid until the routine ends, which holds because each caller awaits it with a local of its own.
Routine Vekt_BehaviorTest::DriftEntry(int index, std::string name, bool* reached) {
    testStatus = kResetting[index];
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = kAccelerating[index];
    auto accelerate = AccelerateTo(70, 12);
    co_await accelerate;
    const float speed = vehicle ? vehicle->absoluteSpeed() : 0;
    *reached = speed >= 60;
    if (*reached) co_return;
    results.push_back(MakeFailedResult(Suite::Drift, std::move(name), "Could not reach 70 km/h",
                                       "Vehicle peaked at " + Fixed(speed, 0) + " km/h."));
    ReleaseInputs();
}

// Ends when the slip angle reaches the given size on either side or when the time is up, and
// doesn't say which; the tests go on in both cases. captured may be null; otherwise it holds the
// last angle read, with its sign, which CounterSteerFor needs.
Routine Vekt_BehaviorTest::WaitForDrift(float limit, float degrees, float* captured) {
    const float deadline = Now() + limit;
    while (true) {
        const float beta = LiveSlipAngle();
        if (captured) *captured = beta;
        if (std::fabs(beta) >= degrees || Now() >= deadline) co_return;
        co_await nextFrame();
    }
}

// Samples from the moment the handbrake is pulled, 0.5 s of Flick and then 1.5 s of Hold, and
// looks for the largest slip angle and when it came.
Routine Vekt_BehaviorTest::TestDriftInitiate() {
    bool reached = false;
    auto entry = DriftEntry(0, "DriftInitiate", &reached);
    co_await entry;
    if (!reached) co_return;
    testStatus = "Drift 1/5: Handbrake flick (left)...";
    samples.clear();
    const float start = Now();
    float peak = 0, timeToPeak = 0;
    Flick();
    for (int window = 0; window < 2; ++window) {
        if (window == 1) Hold();
        const float end = Now() + (window == 0 ? 0.5f : 1.5f);
        while (Now() < end) {
            const TestSample sample = TakeSample(start);
            samples.push_back(sample);
            // The strict comparison keeps the earliest time at which the peak was reached, so a
            // car that merely holds its angle isn't judged slow.
            if (std::fabs(sample.slipAngle) > peak) {
                peak = std::fabs(sample.slipAngle);
                timeToPeak = sample.time;
            }
            co_await physicsStep();
        }
    }
    ReleaseInputs();
    results.push_back(EvaluateDriftInitiate(peak, timeToPeak));
    testStatus = "Drift 1/5: Done";
}

// Size is judged before time. A peak of 24 degrees fails as insufficient however early it came, 30
// degrees at 1.2 s fails as too slow, and 25 degrees at exactly 1.0 s passes.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateDriftInitiate(float peakBeta, float timeToPeak) {
    Result result = DriftResult("DriftInitiate");
    result.metrics = {{"peakBeta_deg", peakBeta}, {"timeToPeak_s", timeToPeak}};
    if (peakBeta < 25) {
        result.summary = "Initiation insufficient (peak |β| " + Fixed(peakBeta, 1) + "°)";
        result.detail = "Handbrake flick produced peak slip angle " + Fixed(peakBeta, 1) +
                        " deg at t=" + Fixed(timeToPeak, 2) + " s. Target >= 25 deg.";
    } else if (timeToPeak > 1.0f) {
        result.summary = "Initiation too slow (" + Fixed(timeToPeak, 2) + " s)";
        result.detail = "Reached " + Fixed(peakBeta, 1) + " deg peak but took " + Fixed(timeToPeak, 2) +
                        " s. Target peak within 1.0 s.";
    } else {
        result.passed = true;
        result.summary = "Peak |β| " + Fixed(peakBeta, 1) + "° at t=" + Fixed(timeToPeak, 2) + " s";
        result.detail = "Handbrake flick produced clean drift initiation.";
    }
    return result;
}

Routine Vekt_BehaviorTest::TestDriftSustain() {
    bool reached = false;
    auto entry = DriftEntry(1, "DriftSustain", &reached);
    co_await entry;
    if (!reached) co_return;
    testStatus = "Drift 2/5: Flick + settle...";
    Flick();
    co_await seconds(0.5f);
    Hold();
    // Gives the slide up to 1.5 s to reach 20 degrees before measuring starts, so the build-up
    // doesn't count against the share in the band.
    auto settle = WaitForDrift(1.5f, 20, nullptr);
    co_await settle;
    testStatus = "Drift 2/5: Sustaining drift...";
    samples.clear();
    const float start = Now();
    const float end = start + 3;
    int inBand = 0, total = 0;
    float smallest = 0, largest = 0;
    while (Now() < end) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        const float b = std::fabs(sample.slipAngle);
        // The first sample always sets the minimum; starting from 0 alone would make the minimum
        // stay 0.
        if (total == 0 || b < smallest) smallest = b;
        ++total;
        if (b >= 18 && b <= 55) ++inBand;
        largest = std::max(largest, b);
        co_await physicsStep();
    }
    ReleaseInputs();
    results.push_back(EvaluateDriftSustain(inBand, total, smallest, largest));
    testStatus = "Drift 2/5: Done";
}

Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateDriftSustain(int inBand, int total, float smallest,
                                                                      float largest) {
    // No samples gives a share of 0 and so a failure, not a division by zero. With 150 samples,
    // 120 in the band give 0.8 and pass, while 119 fail. The metric stores this fraction; only the
    // summary scales it to 80%.
    const float share = total < 1 ? 0 : float(inBand) / float(total);
    Result result = DriftResult("DriftSustain");
    result.metrics = {{"inRangeCount", float(inBand)},
                      {"totalSamples", float(total)},
                      {"inRangePct", share},
                      {"minBeta_deg", smallest},
                      {"maxBeta_deg", largest}};
    result.passed = share >= 0.8f;
    result.summary = std::string(result.passed ? "|β| stayed in band " : "|β| in [18, 55]° only ") +
                     Percent(share * 100) + "% of window";
    result.detail = "Range " + Fixed(smallest, 1) + " to " + Fixed(largest, 1) + " deg over " + std::to_string(total) +
                    (result.passed ? " samples." : " samples. Vehicle either fell out of drift or spun.");
    return result;
}

Routine Vekt_BehaviorTest::TestCounterSteerRecovery() {
    bool reached = false;
    auto entry = DriftEntry(2, "CounterSteerRecovery", &reached);
    co_await entry;
    if (!reached) co_return;
    testStatus = "Drift 3/5: Inducing drift...";
    Flick();
    co_await seconds(0.5f);
    Hold();
    float captured = 0;
    // Waits up to 2 s for 30 degrees and keeps the signed angle, from which the next override
    // picks the side to steer to.
    auto settle = WaitForDrift(2, 30, &captured);
    co_await settle;
    testStatus = "Drift 3/5: Counter-steering...";
    OverrideInputs(0.3f, 0, CounterSteerFor(captured), 0);
    samples.clear();
    const float start = Now();
    const float end = start + 2;
    float peak = 0, yawAt1_5 = 0;
    bool yawTaken = false;
    while (Now() < end) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        peak = std::max(peak, std::fabs(sample.slipAngle));
        // Takes the yaw rate once, from the first sample at or after 1.5 s. Without the flag each
        // later sample would overwrite it.
        if (!yawTaken && sample.time >= 1.5f) {
            yawAt1_5 = std::fabs(sample.yawRate);
            yawTaken = true;
        }
        co_await physicsStep();
    }
    // If no sample fell at or after 1.5 s, the last one taken stands in, so the evaluator doesn't
    // get a 0 that would pass as a steady car.
    if (!yawTaken && !samples.empty()) yawAt1_5 = std::fabs(samples.back().yawRate);
    ReleaseInputs();
    results.push_back(EvaluateCounterSteerRecovery(peak, yawAt1_5));
    testStatus = "Drift 3/5: Done";
}

// A spin is checked first, so a peak of 95 degrees fails even if the yaw rate has calmed to 10 by
// 1.5 s. Both limits are inclusive: 90 degrees and 30 deg/s still pass.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateCounterSteerRecovery(float peakBeta, float yawAt1_5) {
    Result result = DriftResult("CounterSteerRecovery");
    result.metrics = {{"peakBeta_deg", peakBeta}, {"yawRateAt1_5s_degps", yawAt1_5}};
    if (peakBeta > 90) {
        result.summary = "Spun out (|β| peaked " + Fixed(peakBeta, 0) + "°)";
        result.detail = "Counter-steer failed to arrest yaw. Slip angle exceeded 90 deg.";
    } else if (yawAt1_5 > 30) {
        result.summary = "Yaw not stabilized (" + Fixed(yawAt1_5, 1) + " deg/s at t=1.5 s)";
        result.detail = "After counter-steer, yaw rate at 1.5 s was " + Fixed(yawAt1_5, 1) +
                        " deg/s (target <= 30). Peak |β| " + Fixed(peakBeta, 1) + " deg.";
    } else {
        result.passed = true;
        result.summary = "Yaw stabilized to " + Fixed(yawAt1_5, 1) + " deg/s, peak |β| " + Fixed(peakBeta, 0) + "°";
        result.detail = "Counter-steer arrested oversteer cleanly without spin.";
    }
    return result;
}

Routine Vekt_BehaviorTest::TestThrottleModulation() {
    bool reached = false;
    auto entry = DriftEntry(3, "ThrottleModulation", &reached);
    co_await entry;
    if (!reached) co_return;
    testStatus = "Drift 4/5: Inducing drift...";
    Flick();
    co_await seconds(0.5f);
    Hold();
    auto settle = WaitForDrift(1.5f, 25, nullptr);
    co_await settle;
    testStatus = "Drift 4/5: Ramping throttle...";
    samples.clear();
    const float start = Now();
    float peak = 0;
    const float rampEnd = start + 1;
    while (Now() < rampEnd) {
        // The ramp lasts one second, so elapsed seconds serve directly as the blend factor: 0.5 s
        // gives a throttle of 0.5 + 0.4 x 0.5 = 0.7. The clamp keeps the throttle from going past
        // 0.9.
        const float t = std::clamp(Now() - start, 0.0f, 1.0f);
        OverrideInputs(0.5f + 0.4f * t, 0, -0.6f, 0);
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        peak = std::max(peak, std::fabs(sample.slipAngle));
        co_await physicsStep();
    }
    // The last ramp step usually falls just short of one second, so the full 0.9 is set here
    // before the hold.
    OverrideInputs(0.9f, 0, -0.6f, 0);
    const float holdEnd = Now() + 1;
    while (Now() < holdEnd) {
        // Still timed from the start of the ramp, so sample times run on without a jump, and the
        // peak covers ramp and hold together.
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        peak = std::max(peak, std::fabs(sample.slipAngle));
        co_await physicsStep();
    }
    ReleaseInputs();
    results.push_back(EvaluateThrottleModulation(peak));
    testStatus = "Drift 4/5: Done";
}

Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateThrottleModulation(float peakBeta) {
    Result result = DriftResult("ThrottleModulation");
    result.metrics = {{"peakBeta_deg", peakBeta}};
    result.passed = peakBeta <= 60;
    result.summary = std::string(result.passed ? "Held drift on throttle (peak |β| " : "Spun on throttle (peak |β| ") +
                     Fixed(peakBeta, 0) + "°)";
    result.detail = result.passed
                        ? "Throttle ramp 0.5 -> 0.9 maintained slip angle below 60 deg."
                        : "Ramping throttle from 0.5 to 0.9 caused slip angle to exceed 60 deg. Drift not modulable.";
    return result;
}

Routine Vekt_BehaviorTest::TestTransitionSDrift() {
    bool reached = false;
    auto entry = DriftEntry(4, "TransitionSDrift", &reached);
    co_await entry;
    if (!reached) co_return;
    testStatus = "Drift 5/5: Left drift...";
    Flick();
    co_await seconds(0.5f);
    Hold();
    co_await seconds(1.0f);
    // Read once, just before the change of side. Its sign defines the old side for the rest of the
    // test.
    const float leftBeta = LiveSlipAngle();
    testStatus = "Drift 5/5: Flicking right...";
    samples.clear();
    const float start = Now();
    OverrideInputs(0.3f, 0, 0.8f, 1);
    const float flickEnd = start + 0.3f;
    // These samples are recorded but not checked for a reversal; that starts after the 0.3 s
    // flick. The reversal time is still counted from the start of the flick.
    while (Now() < flickEnd) {
        samples.push_back(TakeSample(start));
        co_await physicsStep();
    }
    OverrideInputs(0.5f, 0, 0.6f, 0);
    bool reversed = false;
    float reversalTime = -1, newSidePeak = 0;
    const float end = Now() + 3;
    const bool leftPositive = leftBeta >= 0;
    while (Now() < end) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        const float b = std::fabs(sample.slipAngle);
        if (reversed) {
            newSidePeak = std::max(newSidePeak, b);
        } else if (leftBeta != 0 && (sample.slipAngle >= 0) != leftPositive && b > 5) {
            reversalTime = sample.time;
            reversed = true;
            newSidePeak = std::max(newSidePeak, b);
        }
        co_await physicsStep();
    }
    ReleaseInputs();
    results.push_back(EvaluateTransitionSDrift(reversed, reversalTime, newSidePeak));
    testStatus = "Drift 5/5: Done";
}

// The missing reversal must be handled first, because its time is -1 and would otherwise pass the
// 2 s limit. After that, 1.4 s with a peak of 18 degrees fails as weak, while 2 s with 20 degrees
// just passes.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateTransitionSDrift(bool reversed, float reversalTime,
                                                                          float newSidePeak) {
    Result result = DriftResult("TransitionSDrift");
    result.metrics = {
        {"reversed", reversed ? 1.0f : 0.0f}, {"reversalTime_s", reversalTime}, {"peakNewSideBeta_deg", newSidePeak}};
    if (!reversed) {
        result.summary = "No sign reversal";
        result.detail = "Slip angle did not change sign within window. Vehicle stayed in original drift direction.";
    } else if (reversalTime > 2) {
        result.summary = "Reversal too slow (" + Fixed(reversalTime, 2) + " s)";
        result.detail = "Beta sign flipped at t=" + Fixed(reversalTime, 2) + " s, target <= 2 s. Peak new-side |β| " +
                        Fixed(newSidePeak, 1) + " deg.";
    } else if (newSidePeak < 20) {
        result.summary = "New-side drift weak (peak |β| " + Fixed(newSidePeak, 1) + "°)";
        result.detail =
            "Reversal occurred at t=" + Fixed(reversalTime, 2) + " s but new-side slip never reached 20 deg.";
    } else {
        result.passed = true;
        result.summary = "Reversed at " + Fixed(reversalTime, 2) + " s, new-side peak " + Fixed(newSidePeak, 1) + "°";
        result.detail = "Clean S-drift transition with sustained slip on the new side.";
    }
    return result;
}
