// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"

#include <cmath>

namespace {

using Vekt_BenchCar::kWheelLabels;
using Vekt_SelfTestText::Fixed;
using Samples = std::vector<Vekt_StabilityTest::TestSample>;

// An ESP sample counts as correct only when the chosen wheel brakes harder than this. The failure
// and success texts below quote some of these limits as plain words, so a changed limit may need
// its text changed too.
constexpr float kCorrectBrakeNm = 50;
constexpr float kCorrectShare = 0.3f;
// Samples come one per physics step, so this and kLongestLock are step counts, and their length in
// seconds moves with the physics step.
constexpr int kLeastEngaged = 5;
constexpr int kLongestLock = 10;
constexpr float kFallbackThreshold = 0.35f;
constexpr float kDrivenTorqueNm = 1;
constexpr float kMostSlip = 1.2f;

std::string Count(size_t value) {
    return std::to_string(value);
}

/// Of the samples with the ESP on: how many braked `wheel` harder than 50 N·m and than `other`, and its peak.
struct EspCount {
    size_t engaged = 0, correct = 0;
    float peak = 0;
};

// Both comparisons are strict, so equal torque on the two wheels is not correct braking. The peak
// is taken over every sample with the ESP on, even where `other` braked harder, so a peak above
// zero does not prove a correct brake.
EspCount CountEsp(const Samples& samples, size_t wheel, size_t other) {
    EspCount count;
    for (const auto& sample : samples) {
        if (!sample.espEngaged) continue;
        ++count.engaged;
        const float torque = sample.brakeTorque[wheel];
        if (torque > kCorrectBrakeNm && torque > sample.brakeTorque[other]) ++count.correct;
        count.peak = std::max(count.peak, torque);
    }
    return count;
}

// Multiplying instead of dividing keeps zero engagements harmless. With 20 engaged samples the bar
// is 6, so 5 correct ones are too few and 7 are enough.
bool TooFewCorrect(const EspCount& count) {
    return float(count.engaged) * kCorrectShare > float(count.correct);
}

} // namespace

Vekt_StabilityTest::TestResult Vekt_StabilityTest::EvaluateOversteer() const {
    // Wheel 1 is compared with wheel 0, its partner on the front axle.
    const EspCount esp = CountEsp(samples, 1, 0);
    const std::string n = Count(samples.size());
    const TestType type = TestType::Oversteer;
    // This has to come before the share test. With nothing engaged, TooFewCorrect compares 0 with
    // 0 and returns false, so an idle ESP would otherwise go on to pass.
    if (esp.engaged < kLeastEngaged)
        return {type, false, "ESP never engaged",
                "ESP engaged in only " + Count(esp.engaged) + " of " + n +
                    " samples. Rear slip may not have exceeded threshold."};
    if (TooFewCorrect(esp))
        return {type, false, "ESP braked wrong wheel",
                "ESP engaged " + Count(esp.engaged) + "x but front-right (outside) braked correctly only " +
                    Count(esp.correct) + "x."};
    return {type, true, "ESP braked front-right (outside), peak " + Fixed(esp.peak, 0) + " Nm",
            "ESP engaged " + Count(esp.engaged) + "/" + n + " samples, correct wheel " + Count(esp.correct) + "x."};
}

Vekt_StabilityTest::TestResult Vekt_StabilityTest::EvaluateUndersteer() const {
    // The rear pair is judged here, wheel 3 against wheel 2, with the same limits as in oversteer.
    const EspCount esp = CountEsp(samples, 3, 2);
    const std::string n = Count(samples.size());
    const TestType type = TestType::Understeer;
    if (esp.engaged < kLeastEngaged)
        return {type, false, "ESP never engaged",
                "ESP engaged in only " + Count(esp.engaged) + " of " + n + " samples."};
    if (TooFewCorrect(esp))
        return {type, false, "ESP braked wrong wheel",
                "ESP engaged " + Count(esp.engaged) + "x but inside rear braked correctly only " + Count(esp.correct) +
                    "x."};
    return {type, true, "ESP braked rear-right (inside), peak " + Fixed(esp.peak, 0) + " Nm",
            "ESP engaged " + Count(esp.engaged) + "/" + n + " samples, correct wheel " + Count(esp.correct) + "x."};
}

Vekt_StabilityTest::TestResult Vekt_StabilityTest::EvaluateABS() const {
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    // The threshold is read from the car when the run is judged, not stored with the samples.
    // Changing it between the run and the verdict changes what counts as a lock.
    const float threshold = stability ? stability->engageABSThreshold : kFallbackThreshold;
    size_t engaged = 0;
    // One running count per wheel, so locks on different wheels are not added together.
    std::array<int, 4> runs{};
    int longest = 0;
    const char* worst = "none";
    for (const auto& sample : samples) {
        engaged += sample.absEngaged;
        for (size_t wheel = 0; wheel < 4; ++wheel) {
            // A single sample at or under the threshold ends the run. With a threshold of 0.35,
            // slips of 0.4, 0.5, 0.2 and 0.6 give counts of 1, 2, 0 and 1, so the longest is 2.
            runs[wheel] = std::fabs(sample.forwardSlip[wheel]) > threshold ? runs[wheel] + 1 : 0;
            // The first wheel to reach the longest run keeps the blame.
            if (runs[wheel] > longest) {
                longest = runs[wheel];
                worst = kWheelLabels[wheel];
            }
        }
    }
    // Steps times the step length give seconds: 10 samples at a 0.02 s step read as 0.20.
    const std::string lock = Fixed(double(longest) * double(Time::physicsStep()), 2);
    const TestType type = TestType::ABS;
    const std::string n = Count(samples.size());
    if (engaged < kLeastEngaged)
        return {type, false, "ABS never engaged", "ABS engaged in only " + Count(engaged) + " of " + n + " samples."};
    // A run of exactly ten samples still passes; the eleventh fails it.
    if (longest > kLongestLock)
        return {type, false, std::string(worst) + " locked for " + lock + "s",
                "ABS engaged " + Count(engaged) + "x but " + worst + " sustained lock for " + std::to_string(longest) +
                    " consecutive samples."};
    return {type, true, "ABS modulated brakes, max lock " + lock + "s",
            "ABS engaged " + Count(engaged) + "/" + n + " samples. Longest lock: " + std::to_string(longest) +
                " samples on " + worst + "."};
}

Vekt_StabilityTest::TestResult Vekt_StabilityTest::EvaluateTCS() const {
    const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr;
    const float threshold = stability ? stability->engageTCSThreshold : kFallbackThreshold;
    size_t engaged = 0;
    bool spin = false;
    float peak = 0;
    const char* worst = "none";
    for (const auto& sample : samples) {
        engaged += sample.tcsEngaged;
        for (size_t wheel = 0; wheel < 4; ++wheel) {
            // Only a wheel under drive torque in this very sample can count as spinning, so slip
            // on coasting or undriven wheels is ignored. The negated comparison also skips a
            // torque that is not a number.
            if (!(std::fabs(sample.motorTorque[wheel]) > kDrivenTorqueNm)) continue;
            const float slip = std::fabs(sample.forwardSlip[wheel]);
            // Once set, this stays set: one driven wheel over the threshold in one sample is
            // enough.
            spin = spin || slip > threshold;
            if (slip > peak) {
                peak = slip;
                worst = kWheelLabels[wheel];
            }
        }
    }
    const TestType type = TestType::TCS;
    // Asked before engagement, because without wheelspin the TCS had nothing to do, and the fault
    // lies with the test's conditions rather than with the aid.
    if (!spin)
        return {type, false, "No wheelspin detected",
                "Powered wheels never exceeded TCS threshold. Vehicle may be too heavy or underpowered for this test."};
    if (engaged < kLeastEngaged)
        return {type, false, "TCS never engaged",
                "Wheelspin detected but TCS engaged only " + Count(engaged) + " times."};
    // A peak of exactly 1.2 passes. One sample over it fails the run, however often the TCS
    // engaged.
    if (peak > kMostSlip)
        return {type, false, "Excessive wheelspin on " + std::string(worst) + " (peak " + Fixed(peak, 2) + ")",
                "TCS engaged " + Count(engaged) + "x but failed to limit slip below 1.2."};
    return {type, true, "TCS limited slip, peak " + Fixed(peak, 2) + " on " + worst,
            "TCS engaged " + Count(engaged) + "/" + Count(samples.size()) + " samples. Peak slip controlled."};
}
