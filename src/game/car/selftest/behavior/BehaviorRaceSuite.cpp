// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Vekt_SelfTestText::Percent;
using Result = Vekt_BehaviorTest::TestResult;
using Suite = Vekt_BehaviorTest::Suite;

// Drives the car through five scripted manoeuvres and turns each one into a pass or fail record
// with its measurements. Each Test routine resets the vehicle, waits half a second, overrides the
// controls and takes a sample per physics step while it measures, then releases the controls and
// appends one result. Judging sits in the matching Evaluate function, which receives the reduced
// numbers and reports the first verdict that applies. The routines share the vehicle, the input
// override, testStatus and samples, so they have to run one after another.
constexpr float kSettle = 0.5f;
// Slip limit for the brake test when the car has no stability component to supply its own.
constexpr float kDefaultLockThreshold = 0.35f;

// Leaves passed at its default. Four of the evaluators set it only in their passing branch; the
// throttle one assigns it in either case.
Result RaceResult(std::string name) {
    Result result;
    result.suite = Suite::Race;
    result.testName = std::move(name);
    return result;
}

} // namespace

// Holds full throttle until a sample shows 100 km/h or 12 seconds have gone by. When the deadline
// wins, timeTo100 stays 0, so the separate reached flag is what tells the two endings apart.
Routine Vekt_BehaviorTest::TestAccel_0_100() {
    testStatus = "Race 1/5: Accel 0-100, resetting...";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Race 1/5: Full throttle...";
    OverrideInputs(1, 0, 0, 0);
    samples.clear();
    const float start = Now();
    const float deadline = start + 12;
    bool reached = false;
    float timeTo100 = 0, peakSlip = 0;
    int slipCount = 0;
    while (Now() < deadline) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        for (int wheel = 0; wheel < 4; ++wheel) {
            // A wheel with next to no motor torque is not being driven, so its slip says nothing
            // about wheelspin.
            if (std::fabs(sample.motorTorque[size_t(wheel)]) <= 1) continue;
            const float slip = std::fabs(sample.forwardSlip[size_t(wheel)]);
            peakSlip = std::max(peakSlip, slip);
            // Counts wheel readings, not steps, and they need not be consecutive. Three driven
            // wheels above 0.6 for four steps give 12, already past the limit of 10 in
            // EvaluateAccel.
            if (slip > 0.6f) ++slipCount;
        }
        // Checked after the sample is stored, so the last entry in samples is the one that reached
        // 100.
        if (sample.speed >= 100) {
            reached = true;
            timeTo100 = Now() - start;
            break;
        }
        co_await physicsStep();
    }
    ReleaseInputs();
    results.push_back(EvaluateAccel(reached, timeTo100, peakSlip, slipCount));
    testStatus = "Race 1/5: Done";
}

// Missing the target is judged before wheelspin, because the time is meaningless without it. The
// failure text reads samples, so this has to run before another test clears them. Exactly 10 slip
// readings still pass.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateAccel(bool reached, float timeTo100, float peakSlip,
                                                               int slipCount) const {
    Result result = RaceResult("Accel_0_100");
    result.metrics = {{"timeTo100_s", timeTo100},
                      {"peakSlip", peakSlip},
                      {"sustainedSlipCount", float(slipCount)},
                      {"reached100", reached ? 1.0f : 0.0f}};
    if (!reached) {
        result.summary = "Did not reach 100 km/h";
        // Calling back() on an empty vector is undefined, hence the question mark when nothing was
        // sampled.
        result.detail = "Peak speed " + (samples.empty() ? std::string("?") : Fixed(samples.back().speed, 0)) +
                        " km/h within 12 s. Peak slip " + Fixed(peakSlip, 2) + ".";
    } else if (slipCount > 10) {
        result.summary = "Excess wheelspin during launch";
        result.detail = "Reached 100 km/h in " + Fixed(timeTo100, 2) + " s but sustained slip > 0.6 in " +
                        std::to_string(slipCount) + " samples (peak " + Fixed(peakSlip, 2) + ").";
    } else {
        result.passed = true;
        result.summary = "0-100 in " + Fixed(timeTo100, 2) + " s";
        result.detail = "Peak slip " + Fixed(peakSlip, 2) + ", sustained slip count " + std::to_string(slipCount) + ".";
    }
    return result;
}

// Brings the car up to speed, then brakes fully while tracking the distance covered and the
// longest unbroken wheel lock. A run-up that falls short ends the routine early with a failed
// result and never reaches EvaluateBrake.
Routine Vekt_BehaviorTest::TestBrake_100_0() {
    testStatus = "Race 2/5: Brake 100-0, resetting...";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Race 2/5: Accelerating to 100...";
    auto accelerate = AccelerateTo(100, 12);
    co_await accelerate;
    // A vehicle that went away during the run-up counts as speed 0 and takes the exit below, which
    // is why the lines after that exit can use vehicle without a check.
    const float reachedSpeed = vehicle ? vehicle->absoluteSpeed() : 0;
    // Allows a shortfall of up to 10 km/h: a car at 92 goes on to brake, with 92 recorded as its
    // start speed, while one at 89 is turned away.
    if (reachedSpeed < 90) {
        results.push_back(
            MakeFailedResult(Suite::Race, "Brake_100_0", "Could not reach 100 km/h",
                             "Vehicle peaked at " + Fixed(reachedSpeed, 0) + " km/h within 12 s; brake test aborted."));
        // This path skips the release at the end of the routine, so the override has to be dropped
        // here too.
        ReleaseInputs();
        co_return;
    }
    testStatus = "Race 2/5: Full brake...";
    const Vec3 brakeStart = vehicle->transform()->position();
    const float startSpeed = vehicle->absoluteSpeed();
    const Ref<Vekt_Stability> stability = vehicle->Stability();
    // Lock is measured against the car's own ABS threshold, so the same slip can count on one car
    // and not on another.
    const float lockThreshold = stability ? stability->engageABSThreshold : kDefaultLockThreshold;
    samples.clear();
    const float start = Now();
    const float deadline = start + 6;
    OverrideInputs(0, 1, 0, 0);
    int longestLock = 0;
    std::array<int, 4> streaks{};
    // The vehicle is tested again on each pass because it can go away while the routine is
    // suspended. Stopping at 1 km/h keeps slight leftover motion from holding the loop until the
    // deadline.
    while (Now() < deadline && vehicle && vehicle->absoluteSpeed() > 1) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        for (size_t wheel = 0; wheel < 4; ++wheel) {
            if (std::fabs(sample.forwardSlip[wheel]) > lockThreshold) {
                // Each wheel has its own streak, and one step at or below the threshold resets it.
                // Over, over, under, over gives 1, 2, 0, 1 and leaves longestLock at 2.
                longestLock = std::max(longestLock, ++streaks[wheel]);
            } else {
                streaks[wheel] = 0;
            }
        }
        co_await physicsStep();
    }
    const float stopDistance = vehicle ? distance(brakeStart, vehicle->transform()->position()) : 0;
    ReleaseInputs();
    results.push_back(EvaluateBrake(startSpeed, stopDistance, longestLock, lockThreshold));
    testStatus = "Race 2/5: Done";
}

// Distance is judged before lock, so a car that fails both is reported for its distance. Exactly
// 60 m and exactly 10 locked steps still pass.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateBrake(float startSpeed, float stopDistance, int longestLock,
                                                               float lockThreshold) {
    // With a physics step of 0.02 s, for example, 11 steps make 0.22 s. The verdict compares the
    // step count, so the lock time it tolerates changes with the physics rate.
    const float lockTime = Time::physicsStep() * float(longestLock);
    Result result = RaceResult("Brake_100_0");
    result.metrics = {{"startSpeed_kmh", startSpeed},
                      {"stopDist_m", stopDistance},
                      {"maxConsecutiveLockFrames", float(longestLock)},
                      {"maxLockDuration_s", lockTime},
                      {"lockThreshold", lockThreshold}};
    if (stopDistance > 60) {
        result.summary = "Stop distance " + Fixed(stopDistance, 1) + " m";
        result.detail = "From " + Fixed(startSpeed, 0) + " km/h, vehicle covered " + Fixed(stopDistance, 1) +
                        " m before stopping (target < 60 m). Max wheel lock " + Fixed(lockTime, 2) + " s.";
    } else if (longestLock > 10) {
        result.summary = "Wheel locked " + Fixed(lockTime, 2) + " s";
        result.detail = "ABS sustained slip > " + Fixed(lockThreshold, 2) + " for " + std::to_string(longestLock) +
                        " consecutive frames during " + Fixed(stopDistance, 1) + " m stop.";
    } else {
        result.passed = true;
        result.summary = "Stopped in " + Fixed(stopDistance, 1) + " m";
        result.detail = "From " + Fixed(startSpeed, 0) + " km/h. Max lock " + Fixed(lockTime, 2) + " s at threshold " +
                        Fixed(lockThreshold, 2) + ", well within ABS modulation.";
    }
    return result;
}

Routine Vekt_BehaviorTest::TestSkidpad() {
    testStatus = "Race 3/5: Skidpad, resetting...";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Race 3/5: Reaching corner speed...";
    auto accelerate = AccelerateTo(60, 10);
    co_await accelerate;
    testStatus = "Race 3/5: Settling in arc...";
    OverrideInputs(0.5f, 0, 0.5f, 0);
    co_await seconds(1.5f);
    testStatus = "Race 3/5: Sampling lateral grip...";
    samples.clear();
    const float start = Now();
    const float end = start + 4;
    std::vector<float> lateral;
    int matching = 0, total = 0;
    float peakG = 0;
    while (Now() < end) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        ++total;
        const float g = std::fabs(sample.lateralG);
        lateral.push_back(g);
        peakG = std::max(peakG, g);
        // Lateral g loses its sign above, but yaw keeps it: the steering here is positive, so only
        // yaw above +5 counts as following it. Turning the other way or running nearly straight
        // lowers the share.
        if (sample.yawRate > 5) ++matching;
        co_await physicsStep();
    }
    int longest = 0, run = 0;
    for (const float g : lateral) {
        // Finds the longest unbroken run at or above 0.85 g. Readings of 0.9, 0.9, 0.8, 0.9 give
        // runs of 1, 2, 0, 1, so longest is 2.
        run = g >= 0.85f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    ReleaseInputs();
    results.push_back(EvaluateSkidpad(peakG, Time::physicsStep() * float(longest), matching, total));
    testStatus = "Race 3/5: Done";
}

// Direction comes first, since grip figures mean little if the car is not turning the way it is
// steered. The 3 seconds must be one unbroken run within the 4 second window, so a single dip at
// the halfway point is enough to fail.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateSkidpad(float peakG, float sustained, int matching,
                                                                 int total) {
    // No samples gives 0 instead of a division by zero, and so ends as a yaw failure. The value is
    // a fraction, also in yawMatchPct: 130 of 200 gives 0.65, and only the text multiplies it by
    // 100.
    const float share = total < 1 ? 0 : float(matching) / float(total);
    Result result = RaceResult("Skidpad");
    result.metrics = {{"peakLatG", peakG},
                      {"sustainedDuration_s", sustained},
                      {"yawMatchPct", share},
                      {"totalSamples", float(total)}};
    if (share < 0.7f) {
        result.summary = "Yaw direction inconsistent";
        result.detail = "Yaw rate matched steer direction only " + Percent(share * 100) +
                        "% of samples. Vehicle may be sliding wide or spinning.";
    } else if (peakG < 0.85f) {
        result.summary = "Insufficient lateral grip (peak " + Fixed(peakG, 2) + " g)";
        result.detail = "Vehicle did not reach 0.85 g sustained. Peak lateral G " + Fixed(peakG, 2) + ", sustained " +
                        Fixed(sustained, 2) + " s.";
    } else if (sustained < 3) {
        result.summary = "Grip not sustained";
        result.detail =
            "Reached " + Fixed(peakG, 2) + " g but only sustained for " + Fixed(sustained, 2) + " s (target >= 3 s).";
    } else {
        result.passed = true;
        result.summary = "Peak " + Fixed(peakG, 2) + " g, sustained " + Fixed(sustained, 2) + " s";
        result.detail = "Yaw direction matched steer in " + Percent(share * 100) + "% of samples.";
    }
    return result;
}

// Weaves at constant throttle for 4 seconds, keeping the highest yaw rate in either direction, and
// reads the forward speed at the end before the controls are released.
Routine Vekt_BehaviorTest::TestSlalom() {
    testStatus = "Race 4/5: Slalom, resetting...";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Race 4/5: Reaching slalom speed...";
    auto accelerate = AccelerateTo(80, 10);
    co_await accelerate;
    testStatus = "Race 4/5: Sinusoidal weave...";
    samples.clear();
    const float start = Now();
    const float end = start + 4;
    float peakYaw = 0;
    while (Now() < end) {
        // The factor is 3π rad/s, or 1.5 weaves per second and six in the 4 second window.
        // Steering first peaks at 0.7 after 1/6 s, where the sine's argument is π/2.
        const float steer = 0.7f * std::sin(9.424778f * (Now() - start));
        OverrideInputs(0.6f, 0, steer, 0);
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        peakYaw = std::max(peakYaw, std::fabs(sample.yawRate));
        co_await physicsStep();
    }
    float endSpeed = 0;
    // The velocity is turned into the car's own frame, so sliding sideways or backwards does not
    // count as forward speed. Without a vehicle or body, endSpeed stays 0 and the test fails on
    // momentum.
    if (vehicle)
        if (const Ref<RigidBody> body = vehicle->Rigid())
            endSpeed = vehicle->transform()->inverseTransformDirection(body->velocity()).z;
    ReleaseInputs();
    results.push_back(EvaluateSlalom(peakYaw, endSpeed));
    testStatus = "Race 4/5: Done";
}

// Lost speed is judged before the yaw spike, so a car that spins and stops is reported for the
// former. The endLocalVx_mps metric carries the local z component measured by TestSlalom.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateSlalom(float peakYaw, float endSpeed) {
    Result result = RaceResult("Slalom");
    result.metrics = {{"peakYawRate_degps", peakYaw}, {"endLocalVx_mps", endSpeed}};
    if (endSpeed < 5) {
        result.summary = "Lost forward momentum";
        result.detail = "End-of-test forward velocity " + Fixed(endSpeed, 1) +
                        " m/s (vehicle may have spun). Peak yaw rate " + Fixed(peakYaw, 0) + " deg/s.";
    } else if (peakYaw > 110) {
        result.summary = "Yaw spike " + Fixed(peakYaw, 0) + " deg/s";
        result.detail = "Peak yaw rate exceeded 110 deg/s. Vehicle is unstable in transient input. End vx " +
                        Fixed(endSpeed, 1) + " m/s.";
    } else {
        result.passed = true;
        result.summary = "Peak yaw " + Fixed(peakYaw, 0) + " deg/s, end vx " + Fixed(endSpeed, 1) + " m/s";
        result.detail = "Vehicle tracked the slalom without spinning. Stable transient response.";
    }
    return result;
}

// Compares the average yaw rate in a steady corner with the average at full throttle, with
// steering held at 0.5 throughout so that throttle is the only input that changes.
Routine Vekt_BehaviorTest::TestThrottleOnCorner() {
    testStatus = "Race 5/5: ThrottleOnCorner, resetting...";
    ResetVehicle();
    co_await seconds(kSettle);
    testStatus = "Race 5/5: Reaching corner speed...";
    auto accelerate = AccelerateTo(70, 10);
    co_await accelerate;
    testStatus = "Race 5/5: Settling in corner...";
    OverrideInputs(0.4f, 0, 0.5f, 0);
    co_await seconds(1.5f);
    samples.clear();
    const float start = Now();
    std::vector<float> before, after;
    const float preEnd = start + 0.5f;
    while (Now() < preEnd) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        before.push_back(std::fabs(sample.yawRate));
        co_await physicsStep();
    }
    const float preAverage = Average(before);
    testStatus = "Race 5/5: Ramping throttle...";
    const float rampStart = Now();
    const float rampEnd = rampStart + 0.5f;
    while (Now() < rampEnd) {
        // Raises throttle in a straight line from 0.4 to 1 over half a second; at 0.25 s, t is 0.5
        // and throttle 0.7. These samples are stored but stay out of both averages, because the
        // car is in transition.
        const float t = std::clamp((Now() - rampStart) / 0.5f, 0.0f, 1.0f);
        OverrideInputs(0.4f + 0.6f * t, 0, 0.5f, 0);
        samples.push_back(TakeSample(start));
        co_await physicsStep();
    }
    testStatus = "Race 5/5: Holding full throttle...";
    OverrideInputs(1, 0, 0.5f, 0);
    const float holdEnd = Now() + 3;
    while (Now() < holdEnd) {
        const TestSample sample = TakeSample(start);
        samples.push_back(sample);
        after.push_back(std::fabs(sample.yawRate));
        co_await physicsStep();
    }
    ReleaseInputs();
    results.push_back(EvaluateThrottleOnCorner(preAverage, Average(after)));
    testStatus = "Race 5/5: Done";
}

// Both averages come from absolute yaw rates, so the sign of the change means more or less
// rotation whichever way the car turns. From 30 to 50 deg/s is +20 and oversteer; from 30 to 45 is
// +15 and still balanced.
Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::EvaluateThrottleOnCorner(float preAverage, float postAverage) {
    const float change = postAverage - preAverage;
    Result result = RaceResult("ThrottleOnCorner");
    result.metrics = {{"preYawAvg_degps", preAverage}, {"postYawAvg_degps", postAverage}, {"deltaYaw_degps", change}};
    const char* word = std::fabs(change) <= 15 ? "balanced" : change < -15 ? "understeer" : "oversteer";
    // Understeer passes as well; only oversteer fails. The string_view makes this a comparison of
    // text, where comparing the bare pointers would not be reliable.
    result.passed = std::string_view(word) != "oversteer";
    result.summary = std::string(word) + " (Δyaw " + Fixed(change, 1) + " deg/s)";
    result.detail =
        "Pre-ramp yaw avg " + Fixed(preAverage, 1) + " deg/s, post-ramp yaw avg " + Fixed(postAverage, 1) + " deg/s.";
    return result;
}
