/*
 * Synthesises an engine's sound from its firing angles. A train of pressure pulses, timed by the
 * rpm and weighted by the load, is built first; the exhaust, the intake and the valve gear are
 * then all shaped from that one train, which keeps them in step. The three are mixed at levels
 * relative to the exhaust and scaled to a common peak. A table supplies ready models, and a helper
 * finds loop lengths that hold whole cycles.
 */
#include "content/sounds/kit/EngineModel.h"

#include "content/sounds/kit/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::sounds {
namespace {

constexpr float kDegreesPerCycle = 720;
/// Two turns of the crank make a cycle.
constexpr float kRpmPerCycleHertz = 120;
/// Metres a second, in hot exhaust gas.
constexpr float kSpeedOfSound = 480;
/// The crank angle over which a cylinder blows down.
constexpr float kBlowDownDegrees = 34;

/// The pressure that the exhaust valves let out: a steep front and a slower fall for each firing.
Signal exhaustPulses(Take& take, const EngineModel& model, const Contour& rpm, const Contour& load) {
    // Drawn once per take, so a weak cylinder stays weak in every cycle and the unevenness repeats
    // as a pattern. The variation per firing comes on top of it.
    std::vector<float> cylinderStrengths;
    for (size_t i = 0; i < model.firings.size(); ++i) cylinderStrengths.push_back(take.about(1, 0.18f));

    Signal pulses = take.silence();
    // Stopping 2 ms short keeps rounding in the summed cycles from starting one more cycle just
    // before the end of a take that holds whole cycles.
    for (float start = 0; start < take.seconds() - 0.002f;) {
        // The rpm is read once per cycle and held. The floor of 150 limits a cycle to 0.8 s and
        // avoids a division by zero.
        const float cycle = kRpmPerCycleHertz / std::max(rpm(start), 150.0f);
        // At 6000 rpm a cycle lasts 20 ms and the width is 0.94 ms. Below about 2000 rpm the cap
        // of 2.8 ms takes over, so slow pulses stay sharp.
        const float width = std::min(cycle * kBlowDownDegrees / kDegreesPerCycle, 0.0028f);
        // Nine widths let the fall reach e^-9, about 0.0001, before the cut. The fill with ones
        // turns the multiplying shape into the pulse itself.
        Signal pulse(9 * width);
        std::ranges::fill(pulse.samples(), 1.0f);
        pulse.shape([=](float t) { return (1 - std::exp(-9 * t / width)) * std::exp(-t / width); });

        for (size_t i = 0; i < model.firings.size(); ++i) {
            const float at = start + cycle * model.firings[i] / kDegreesPerCycle;
            const float effort = load(at);
            // A lightly loaded engine burns less evenly.
            const float strength = effort < 0 ? 0.1f : take.about(0.4f + 0.6f * effort, 0.22f - 0.14f * effort);
            // The jitter only delays, by up to 0.3% of a cycle, so a firing at angle 0 of the
            // first cycle never lands before the start.
            pulses.add(pulse, strength * cylinderStrengths[i], at + take.between(0, 0.003f) * cycle);
        }
        start += cycle;
    }
    return pulses;
}

} // namespace

const EngineModel& engineModel(EngineKind kind) {
    // The rows are indexed by the value of EngineKind, so they must keep the order of its members.
    static const std::array<EngineModel, 8> models{{
        {{0}, 1.15f, 165, 2300, 0.35f, 1400, 10000},
        {{0, 270}, 1.05f, 135, 2400, 0.2f, 1300, 10000},
        {{0, 360}, 1.5f, 115, 1900, 0.3f, 1100, 9000},
        {{0, 240, 480}, 1.1f, 190, 3000, 0.2f, 1200, 10000},
        {{0, 180, 360, 540}, 0.9f, 240, 3800, 0.15f, 1300, 13000},
        {{0, 180, 360, 540}, 2.6f, 105, 1300, 0.15f, 850, 7000},
        {{0, 96, 180, 264, 360, 444, 546, 630}, 2.9f, 85, 1400, 0.1f, 750, 6500},
        {{0, 120, 240, 360, 480, 600}, 3.4f, 75, 900, 0.8f, 650, 3500},
    }};
    return models[size_t(kind)];
}

float wholeCycles(float seconds, float rpm) {
    const float cycle = kRpmPerCycleHertz / rpm;
    // One second at 1400 rpm is 11.67 cycles, which becomes 12 cycles or 1.029 s. At least one
    // cycle is returned; the rpm must be above zero.
    return std::max(1.0f, std::round(seconds / cycle)) * cycle;
}

Signal runEngine(Take& take, const EngineModel& model, const Contour& rpm, const Contour& load) {
    const Signal pulses = exhaustPulses(take, model, rpm, load);
    const auto openness = [&](float t) { return std::clamp(load(t), 0.0f, 1.0f); };

    // The open end of the pipe sends every pulse back inverted.
    Signal exhaust = pulses;
    // Multiplying by the pulses makes the hiss come in puffs with each firing.
    exhaust.add(take.noise().band(400, 5000).multiply(pulses), 0.45f);
    // The delay is the way down the pipe and back: 1.15 m gives 4.8 ms.
    exhaust.highPass(0.6f * model.bodyHertz).echo(2 * model.pipeLength / kSpeedOfSound, -0.45f);
    exhaust.resonate(model.bodyHertz, 1.5f, 1.8f).resonate(3.3f * model.bodyHertz, 1.6f, 2.4f);
    exhaust.resonate(7.5f * model.bodyHertz, 2, 2.2f).overdrive(1.7f);
    // With the throttle shut or the spark cut the filter sits at 45% of the brightness. The RMS of
    // 1 set here is what the levels of the other two layers are measured against.
    exhaust.sweepLowPass([&](float t) { return model.brightness * (0.45f + 0.55f * openness(t)); }).scaleToRms(1);

    // The load is applied after the RMS is set; the other way round, the scaling would undo a
    // steady low load.
    Signal intake = take.noise().bandPass(5 * model.bodyHertz, 1.1f).multiply(pulses).scaleToRms(0.2f).shape(openness);
    // The second multiplication squares the pulse, so half height counts for a quarter and the
    // ticks are shorter than the puffs.
    Signal valves = take.noise().multiply(pulses).multiply(pulses).band(1800, 6000).resonate(2900, 5, 3);
    return exhaust.add(intake).add(valves.scaleToRms(0.3f * model.clatter), 1, 0.002f).scaleToPeak();
}

Signal runEngine(Take& take, const EngineModel& model, float rpm, float load) {
    return runEngine(
        take, model, [rpm](float) { return rpm; }, [load](float) { return load; });
}

} // namespace content::sounds
