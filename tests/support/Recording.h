#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/math/Scalar.h"

#include <algorithm>
#include <vector>

/// Listens to the mixer for as long as it lives, and measures what it has heard since the last clear().
class Recording {
public:
    Recording() {
        engine::Audio::setCapture([this](std::span<const float> stereo) {
            for (size_t i = 0; i < stereo.size(); i += 2) {
                left.push_back(stereo[i]);
                right.push_back(stereo[i + 1]);
            }
        });
    }
    Recording(const Recording&) = delete;
    ~Recording() { engine::Audio::setCapture({}); }

    std::vector<float> left, right;

    void clear() { left = right = {}; }

    static float rms(std::span<const float> side) {
        double energy = 0;
        for (float sample : side) energy += sample * sample;
        return float(std::sqrt(energy / double(side.size())));
    }
    /// Of both sides together; the same wherever a sound is panned.
    float level() const { return std::hypot(rms(left), rms(right)); }
    /// Of a single tone, in Hz.
    float pitch() const {
        std::vector<size_t> rises;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) rises.push_back(i);
        if (rises.size() < 2) return 0;
        return float(rises.size() - 1) * engine::Audio::kSampleRate / float(rises.back() - rises.front());
    }
    /// The largest jump between two samples, which is what a click is.
    float largestStep() const {
        float largest = 0;
        for (size_t i = 1; i < left.size(); ++i) largest = std::max(largest, std::abs(left[i] - left[i - 1]));
        return largest;
    }
};

/// A sine of amplitude 0.5, at a rate that the mixer has to convert.
inline engine::Asset<engine::SoundClip> sineClip(float hertz, float seconds = 1) {
    constexpr int kRate = 22050;
    std::vector<float> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(double(engine::math::kTau) * hertz * double(i) / kRate));
    return engine::SoundClip::fromSamples("sine", std::move(samples), 1, kRate);
}

/// The level() of a sineClip() at full volume.
inline constexpr float kSineLevel = 0.35355f;
