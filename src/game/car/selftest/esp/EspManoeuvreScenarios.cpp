// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
// The spin-recovery, lane-change, skidpad and lift-off scenarios.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Bench = Vekt_ESPDetailedTest;
using Result = Bench::TestResult;
using Mode = Vekt_Stability::ESPMode;

constexpr float kSettle = 0.5f;
// About 86 deg/s, far above the 10 deg/s peak that EvaluateSpinRecovery asks for before it judges
// the run.
constexpr float kInjectedYaw = -1.5f; ///< rad/s, to the left
// The result text of EvaluateMoose also spells out "cap = 20 deg" by hand and must follow a change
// here.
constexpr float kMooseBetaCap = 20;

std::string Count(int value) {
    return std::to_string(value);
}

/// The double lane change: steer, seconds, throttle.
struct MooseStep {
    float steer, duration, throttle;
};
// Two opposite swings of equal size, then a weaker third, with short straight pieces between them,
// 2.55 s in all.
constexpr MooseStep kMoose[] = {{-0.45f, 0.55f, 0.5f}, {0, 0.25f, 0.5f},      {0.45f, 0.55f, 0.5f},
                                {0, 0.25f, 0.5f},      {-0.35f, 0.45f, 0.5f}, {0, 0.5f, 0.4f}};

} // namespace

// Forces the car into a left spin at 60 km/h, lets go and records what ESP does about it. The
// result is written only at the very end, so the caller must keep it alive until then, and a run
// stopped halfway leaves it unchanged.
Routine Vekt_ESPDetailedTest::TestSpinRecovery(TestResult* result) {
    testStatus = "SpinRecovery: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    SetPreserveSpeed(0);
    testStatus = "SpinRecovery: Accelerate to 60 km/h";
    auto accelerate = AccelerateTo(60, 1, 15);
    co_await accelerate;
    testStatus = "SpinRecovery: Sustain left yaw";
    const float end = Now() + 0.5f;
    while (Now() < end) {
        OverrideInputs(0.3f, 0, 0, 0);
        // The vehicle is looked up again on each step, since it may be gone after a wait. Without
        // a body the inputs are still held and the phase runs out its time.
        if (const Ref<RigidBody> body = vehicle ? vehicle->Rigid() : nullptr) {
            Vec3 spin = body->angularVelocity();
            // Left is negative, so the minimum sets a floor on the spin: 0 or 1 becomes -1.5,
            // while a faster -2 is left alone. The other two axes keep their values, so roll and
            // pitch are not disturbed.
            spin.y = std::min(spin.y, kInjectedYaw);
            body->setAngularVelocity(spin);
        }
        co_await physicsStep();
    }
    // Cleared after the injection, so the verdict rests on the free motion and not on the steps
    // where the yaw was forced.
    samples.clear();
    auto measure = TimedPhase(2, 0.3f, 0, 0, 0, true);
    co_await measure;
    *result = EvaluateSpinRecovery(samples);
}

// Checks in order that the yaw lasted, that ESP engaged, and that it braked the right wheel. Each
// early return leaves the pass flag as it was and names its own cause, so a failed set-up is not
// reported as a wrong wheel.
Bench::TestResult Vekt_ESPDetailedTest::EvaluateSpinRecovery(const std::vector<Sample>& list) {
    float P = 0;
    int esp = 0, oversteer = 0, frontRight = 0;
    for (const Sample& s : list) {
        // The peak is taken before the ESP filter, so it covers samples without intervention too.
        P = std::max(P, std::fabs(s.yawActualDegS));
        if (!s.espEngaged) continue;
        ++esp;
        if (s.isOversteer) ++oversteer;
        if (s.activeWheelIndex == 1) ++frontRight;
    }
    Result result;
    result.type = DetailedTestType::SpinRecovery;
    if (P < 10) {
        result.summary = "Yaw injection didn't persist (peak " + Fixed(P, 1) + " deg/s)";
        result.detail = "Stabilizers damped injected yaw before ESP could react.";
        return result;
    }
    if (esp < 5) {
        result.summary = "ESP did not engage (peak yaw " + Fixed(P, 1) + " deg/s, " + Count(esp) + " ESP samples)";
        result.detail = "Despite injected yaw of " + Fixed(P, 1) + " deg/s, ESP did not intervene.";
        return result;
    }
    // Both shares are of the ESP samples, not of the whole list. With 20 of them it takes at least
    // 6 with FR braked and 11 classed as oversteer.
    result.passed = float(frontRight) > float(esp) / 4 && float(oversteer) > float(esp) / 2;
    result.summary =
        std::string(result.passed ? "Spin recovery braked actual-outer front" : "Wrong wheel for spin direction") +
        " (peak yaw " + Fixed(P, 0) + " deg/s, ESP " + Count(esp) + ", oversteer " + Count(oversteer) + ", FR brake " +
        Count(frontRight) + ")";
    result.detail = "Left spin with 0 steer -> yawRef=0 branch -> oversteer classification -> brake FR (index 1) as "
                    "outer of actual yaw.";
    return result;
}

Routine Vekt_ESPDetailedTest::TestMoose(TestResult* result) {
    testStatus = "Moose: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    testStatus = "Moose: Accelerate to 70 km/h";
    auto accelerate = AccelerateTo(70, 1, 15);
    co_await accelerate;
    testStatus = "Moose: Execute lane change";
    // Cleared once before the whole manoeuvre and not between steps, so that the evaluation sees
    // all six as one list.
    samples.clear();
    for (const MooseStep& step : kMoose) {
        auto segment = MooseSegment(step.steer, step.duration, step.throttle);
        co_await segment;
    }
    *result = EvaluateMoose(samples);
}

// Puts the table's steer, duration and throttle into the order that TimedPhase takes.
Routine Vekt_ESPDetailedTest::MooseSegment(float steer, float duration, float throttle) {
    auto phase = TimedPhase(duration, throttle, 0, steer, 0, true);
    co_await phase;
}

// Judges the peak angles and the speed of the last sample. An empty list gives a yaw peak of 0 and
// ends as "not registered".
Bench::TestResult Vekt_ESPDetailedTest::EvaluateMoose(const std::vector<Sample>& list) {
    const float V = list.empty() ? 0 : list.back().speed;
    float Pb = 0, Py = 0;
    int overCap = 0;
    for (const Sample& s : list) {
        Pb = std::max(Pb, std::fabs(s.sideslipDeg));
        Py = std::max(Py, std::fabs(s.yawActualDegS));
        if (std::fabs(s.sideslipDeg) > kMooseBetaCap) ++overCap;
    }
    Result result;
    result.type = DetailedTestType::MooseTest;
    // A car that never turned would have almost no sideslip and could pass, so the yaw must first
    // exceed 10 deg/s.
    if (Py > 10) {
        // Four samples over the cap still pass, five do not. These are samples and not seconds, so
        // the time allowed depends on how often they are taken. The speed condition rejects a car
        // that stayed in line only by nearly stopping.
        result.passed = overCap < 5 && V > 15;
        result.summary = std::string(result.passed ? "Moose completed within envelope" : "Moose exceeded envelope") +
                         " (peak beta " + Fixed(Pb, 1) + " deg, peak yaw " + Fixed(Py, 1) + " deg/s, end " +
                         Fixed(V, 0) + " km/h)";
        result.detail = "Beta > " + Fixed(kMooseBetaCap, 0) + " deg samples = " + Count(overCap) +
                        " (cap = 20 deg, real ISO 3888-2 fails at >15). Passing requires < 5 over-cap and end speed "
                        "> 15 km/h.";
        return result;
    }
    result.summary = "Moose maneuver not registered (peak yaw " + Fixed(Py, 1) + " deg/s)";
    result.detail =
        "Yaw rate stayed below 10 deg/s across " + Count(int(list.size())) + " samples. Lane change didn't execute.";
    return result;
}

// Coasts in a constant turn from 85 km/h, so one run covers high speed at its start and low speed
// at its end. EvaluateSkidpad relies on this when it compares the first and last thirds.
Routine Vekt_ESPDetailedTest::TestSkidpad(TestResult* result) {
    testStatus = "Skidpad: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    testStatus = "Skidpad: Straight-line accelerate to 85 km/h";
    auto accelerate = AccelerateTo(85, 1, 18);
    co_await accelerate;
    samples.clear();
    testStatus = "Skidpad: Coast with constant steer";
    auto coast = TimedPhase(6, 0, 0, 0.7f, 0, true);
    co_await coast;
    *result = EvaluateSkidpad(samples);
}

Bench::TestResult Vekt_ESPDetailedTest::EvaluateSkidpad(const std::vector<Sample>& list) {
    const int n = int(list.size());
    Result result;
    result.type = DetailedTestType::Skidpad;
    // Also guards the code below: from 30 samples on, each third has at least 10, so the minimum
    // gets a real value and the last sample exists.
    if (n < 30) {
        result.summary = "Skidpad too short";
        result.detail = "Only " + Count(n) + " samples. Vehicle may be too slow.";
        return result;
    }
    // With 100 samples a third is 33: 0 to 32 count as high speed and 67 to 99 as low. The middle
    // 34 are left out, also from the peak sideslip.
    const int t = n / 3;
    float highPeak = 0, lowMin = 9999, Pb = 0;
    int highOver = 0, highUnder = 0, lowOver = 0, lowUnder = 0;
    for (int i = 0; i < t; ++i) {
        const Sample& s = list[size_t(i)];
        highPeak = std::max(highPeak, s.speed);
        Pb = std::max(Pb, std::fabs(s.sideslipDeg));
        // The choice in brackets picks the counter itself, so exactly one of the two goes up for
        // each engaged sample.
        if (s.espEngaged) ++(s.isOversteer ? highOver : highUnder);
    }
    for (int i = n - t; i < n; ++i) {
        const Sample& s = list[size_t(i)];
        lowMin = std::min(lowMin, s.speed);
        Pb = std::max(Pb, std::fabs(s.sideslipDeg));
        if (s.espEngaged) ++(s.isOversteer ? lowOver : lowUnder);
    }
    const float V = list.back().speed;
    // Some oversteer is allowed for: up to 5 samples with no understeer at all, up to 35 with 10
    // of understeer. The counts of the low third are only reported and do not affect the verdict.
    result.passed = Pb < 20 && V > 10 && highOver <= 3 * highUnder + 5;
    result.summary =
        std::string(result.passed ? "Skidpad coast stable — car held the circle" : "Skidpad coast lost control") +
        " (peak beta " + Fixed(Pb, 1) + " deg, end " + Fixed(V, 0) + " km/h)";
    result.detail = "Coast test: accel to 85 km/h, then 0 throttle + 0.7 steer for 6s. Speed: high-third peak " +
                    Fixed(highPeak, 0) + " km/h, low-third min " + Fixed(lowMin, 0) +
                    " km/h. ESP engagement — high: " + Count(highUnder) + " under / " + Count(highOver) +
                    " over | low: " + Count(lowUnder) + " under / " + Count(lowOver) +
                    " over. On dry mu=0.9, tires deliver the friction-capped yawRef so understeer rarely dominates; "
                    "lower estimatedMu to force it.";
    return result;
}

// Loads the car in a corner, upsets it with a short pulse, then drops the throttle with the
// steering still held at 0.5. Only the time after the release is evaluated, so the samples are
// cleared and the clock starts there.
Routine Vekt_ESPDetailedTest::TestLiftOffOversteer(TestResult* result) {
    testStatus = "LiftOff: Reset";
    ResetVehicle();
    co_await seconds(kSettle);
    SetMode(Mode::Normal);
    testStatus = "LiftOff: Accelerate to 90 km/h";
    auto accelerate = AccelerateTo(90, 1, 20);
    co_await accelerate;
    testStatus = "LiftOff: Enter corner";
    auto corner = TimedPhase(1.2f, 0.8f, 0, 0.5f, 0, false);
    co_await corner;
    testStatus = "LiftOff: Pulse";
    auto pulse = Pulse(0.15f, 0, 0, 0.5f, 0.5f);
    co_await pulse;
    testStatus = "LiftOff: Release throttle";
    samples.clear();
    const float lift = Now();
    bool seen = false;
    // Stays -1 until ESP is first seen, and EvaluateLiftOff accepts only times from 0 up.
    float engageTime = -1;
    const float end = Now() + 2.5f;
    while (Now() < end) {
        OverrideInputs(0, 0, 0.5f, 0);
        samples.push_back(TakeSample());
        // Only the first engaged sample sets the time. If ESP is already working from the pulse,
        // the first pass finds it and the time is close to 0.
        if (!seen && samples.back().espEngaged) {
            seen = true;
            engageTime = Now() - lift;
        }
        co_await physicsStep();
    }
    *result = EvaluateLiftOff(samples, seen, engageTime);
}

// Takes the engagement and its time from the caller, because they were measured on the clock
// during the run; the list supplies only the counts and the speed range.
Bench::TestResult Vekt_ESPDetailedTest::EvaluateLiftOff(const std::vector<Sample>& list, bool espSeen,
                                                        float engageTime) {
    int esp = 0, oversteer = 0;
    float lowest = 9999, highest = 0;
    for (const Sample& s : list) {
        lowest = std::min(lowest, s.speed);
        highest = std::max(highest, s.speed);
        if (!s.espEngaged) continue;
        ++esp;
        if (s.isOversteer) ++oversteer;
    }
    Result result;
    result.type = DetailedTestType::LiftOffOversteer;
    const std::string low = Fixed(lowest, 0), high = Fixed(highest, 0);
    if (espSeen) {
        // Passes when ESP engages within one second and more than 40 percent of its samples are
        // oversteer: of 10 engaged samples at least 5 are needed.
        result.passed = engageTime >= 0 && engageTime <= 1 && float(oversteer) > 0.4f * float(esp);
        result.summary =
            std::string(result.passed ? "ESP caught lift-off transient" : "ESP caught lift-off (late or wrong class)") +
            " (engage in " + Fixed(engageTime * 1000, 0) + " ms, oversteer " + Count(oversteer) + "/" + Count(esp) +
            ")";
        result.detail = "Forward speed " + low + "-" + high +
                        " km/h. D-gain should respond within 500-1000 ms with oversteer classification.";
        return result;
    }
    // Without engagement the run fails, and the speed range goes into the detail so the reader can
    // tell whether the car was simply too slow for ESP.
    result.summary = "ESP did not engage on lift-off";
    result.detail = "Lift-off transient was not detected. Forward speed range " + low + "-" + high +
                    " km/h. If low, ESP's speed gate (14 km/h forward) may have bailed during heavy slide.";
    return result;
}
