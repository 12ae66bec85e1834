#include "engine/audio/dsp/Reverb.h"

#include "engine/audio/dsp/Decibels.h"
#include "engine/audio/dsp/Ramp.h"

#include <numbers>

namespace engine {
namespace {

// Seconds. No two lengths share a simple ratio, or the tail would ring at their common frequency.
constexpr std::array kLineSeconds{0.0297f, 0.0371f, 0.0411f, 0.0437f, 0.0533f, 0.0599f, 0.0677f, 0.0793f};
constexpr std::array kDiffuserSeconds{0.0047f, 0.0036f, 0.0127f, 0.0093f};
constexpr std::array kEchoSeconds{0.0f, 0.0031f, 0.0079f, 0.0113f, 0.0173f, 0.0229f};
/// Even echoes go left and odd ones right; the squares on each side add up to about 1.
constexpr std::array kEchoGains{0.74f, 0.72f, -0.53f, 0.55f, 0.41f, -0.42f};

constexpr float kHighReference = 5000;
constexpr float kLowReference = 250;
constexpr float kLongestReflectionsDelay = 0.3f;
constexpr float kLongestTailDelay = 0.1f;
constexpr float kShortestDecay = 0.1f;
constexpr float kLongestDecay = 20;
constexpr float kFullDiffusion = 0.68f;
/// A constant far below hearing that keeps a dying tail out of denormal numbers.
constexpr float kDenormalGuard = 1e-18f;

float share(float percent) {
    return std::clamp(percent / 100, 0.0f, 1.0f);
}

/// The gain of one trip of `seconds` round a loop that loses 60 dB in `decayTime`.
float loopGain(float seconds, float decayTime) {
    return decibelsToGain(-60 * seconds / decayTime);
}

/// The pole of the one-pole low-pass that has `gain` at `angle` radians a sample.
float dampingFor(float gain, float angle) {
    const float power = gain * gain;
    if (power > 0.9999f) return 0;
    const float half = (1 - power * std::cos(angle)) / (1 - power);
    return std::min(half - std::sqrt(half * half - 1), 0.98f);
}

} // namespace

Reverb::Reverb(int sampleRate)
    : m_sampleRate(float(sampleRate)), m_input(framesIn(kLongestReflectionsDelay + kLongestTailDelay)) {
    for (int i = 0; i < kDiffuserCount; ++i) {
        const int length = framesIn(kDiffuserSeconds[i]);
        m_diffusers[i] = {DelayLine(length), length};
    }
    for (int i = 0; i < kLineCount; ++i) m_lines[i].delay = DelayLine(framesIn(kLineSeconds[i]));
    configure(m_settings);
}

int Reverb::framesIn(float seconds) const {
    return int(seconds * m_sampleRate) + 1;
}

void Reverb::configure(const ReverbSettings& settings) {
    m_settings = settings;
    m_highShelf = Biquad::highShelf(kHighReference, millibelsToGain(settings.roomHigh), m_sampleRate);
    m_lowShelf = Biquad::lowShelf(kLowReference, millibelsToGain(settings.roomLow), m_sampleRate);
    m_diffusion = kFullDiffusion * share(settings.diffusion);

    const float firstEcho = std::clamp(settings.reflectionsDelay, 0.0f, kLongestReflectionsDelay);
    for (int i = 0; i < kEchoCount; ++i) m_echoDelays[i] = framesIn(firstEcho + kEchoSeconds[i]);
    m_tailDelay = framesIn(firstEcho + std::clamp(settings.tailDelay, 0.0f, kLongestTailDelay));

    const float decay = std::clamp(settings.decayTime, kShortestDecay, kLongestDecay);
    const float highDecay = decay * std::clamp(settings.decayHighRatio, 0.1f, 1.0f);
    const float highAngle = 2 * std::numbers::pi_v<float> * kHighReference / m_sampleRate;
    const float size = 0.3f + 0.7f * share(settings.density);
    float keptEnergy = 0;
    for (int i = 0; i < kLineCount; ++i) {
        Line& line = m_lines[i];
        const float seconds = kLineSeconds[i] * size;
        line.length = framesIn(seconds);
        line.feedback = loopGain(seconds, decay);
        line.damping = dampingFor(loopGain(seconds, highDecay) / line.feedback, highAngle);
        keptEnergy += line.feedback * line.feedback / kLineCount;
    }

    // A tail level of 0 mB carries as much energy as the input, however long it lasts.
    const float room = millibelsToGain(settings.room);
    m_echoLevel = room * millibelsToGain(settings.reflections);
    m_tailLevel = room * millibelsToGain(settings.tail) * std::sqrt((1 - keptEnergy) / (kLineCount / 2));
}

Reverb::StereoSample Reverb::echoes() const {
    StereoSample sum;
    for (int i = 0; i < kEchoCount; i += 2) {
        sum.left += kEchoGains[i] * m_input.tap(m_echoDelays[i]);
        sum.right += kEchoGains[i + 1] * m_input.tap(m_echoDelays[i + 1]);
    }
    return sum;
}

float Reverb::diffuse(float sample) {
    for (Diffuser& diffuser : m_diffusers) {
        const float delayed = diffuser.delay.tap(diffuser.length);
        const float fed = sample + m_diffusion * delayed;
        diffuser.delay.push(fed);
        sample = delayed - m_diffusion * fed;
    }
    return sample;
}

Reverb::StereoSample Reverb::stepTail(float input) {
    std::array<float, kLineCount> heard, kept;
    float sum = 0;
    for (int i = 0; i < kLineCount; ++i) {
        Line& line = m_lines[i];
        heard[i] = line.delay.tap(line.length);
        line.damped = heard[i] + line.damping * (line.damped - heard[i]);
        kept[i] = line.damped * line.feedback;
        sum += kept[i];
    }
    // A Householder reflection spreads every line into all the others without adding or losing energy.
    const float shared = input - sum * (2.0f / kLineCount);
    for (int i = 0; i < kLineCount; ++i) m_lines[i].delay.push(kept[(i + 3) % kLineCount] + shared);
    return {heard[0] - heard[2] + heard[4] - heard[6], heard[1] - heard[3] + heard[5] - heard[7]};
}

void Reverb::addTo(float* stereo, const float* mono, int frames, const ReverbSettings& settings, float gain) {
    if (settings != m_settings) configure(settings);
    const Ramp echoGain(m_echoGain, m_echoLevel * gain, frames);
    const Ramp tailGain(m_tailGain, m_tailLevel * gain, frames);
    for (int i = 0; i < frames; ++i) {
        m_input.push(m_lowState.process(m_lowShelf, m_highState.process(m_highShelf, mono[i] + kDenormalGuard)));
        const StereoSample early = echoes();
        const StereoSample late = stepTail(diffuse(m_input.tap(m_tailDelay)));
        stereo[2 * i] += early.left * echoGain.at(i) + late.left * tailGain.at(i);
        stereo[2 * i + 1] += early.right * echoGain.at(i) + late.right * tailGain.at(i);
    }
}

} // namespace engine
