/*
 * Computes second-order filter coefficients from a frequency, a Q or gain, and a sample rate. Each
 * design takes the cosine and alpha of its corner, builds six terms in double precision, and has
 * them scaled down to the five floats that BiquadState runs on. Nothing is kept between calls.
 */
#include "engine/audio/dsp/Biquad.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr double kLowestFrequency = 10;
// Stays below half the sample rate, where the sine, and with it alpha, would fall to zero. At
// 48000 Hz the limit is 23040 Hz.
constexpr double kHighestShareOfRate = 0.48;
constexpr float kLowestQ = 0.05f;
constexpr float kLowestGain = 1e-4f;

/// The terms that all the designs share.
struct Corner {
    Corner(float frequency, float q, float sampleRate) {
        const double hertz = std::fmin(std::fmax(frequency, kLowestFrequency), kHighestShareOfRate * sampleRate);
        const double angle = 2 * std::numbers::pi * hertz / sampleRate;
        cosine = std::cos(angle);
        alpha = std::sin(angle) / (2 * std::fmax(q, kLowestQ));
    }

    // The designs unpack these by position, so their order matters.
    double cosine, alpha;
};

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 makes the leading feedback term 1, which is why it is not stored.
    return {float(b0 / a0), float(b1 / a0), float(b2 / a0), float(a1 / a0), float(a2 / a0)};
}

/// A high shelf is the low shelf with the spectrum mirrored: `side` is 1 for low and -1 for high.
Biquad shelf(double side, float frequency, float gain, float sampleRate) {
    // Gives the exact default coefficients, which isBypass() recognises.
    if (gain == 1) return {};
    const Corner corner(frequency, Biquad::kFlatQ, sampleRate);
    // The root, because numerator and denominator each supply one factor of it: a gain of 4 gives
    // a = 2, and the shelf settles at a * a = 4.
    const double a = std::sqrt(std::fmax(gain, kLowestGain));
    const double cosine = side * corner.cosine;
    const double slope = 2 * std::sqrt(a) * corner.alpha;
    const double zero = (a + 1) - (a - 1) * cosine;
    const double pole = (a + 1) + (a - 1) * cosine;
    return normalised(a * (zero + slope), side * 2 * a * ((a - 1) - (a + 1) * cosine), a * (zero - slope), pole + slope,
                      side * -2 * ((a - 1) + (a + 1) * cosine), pole - slope);
}

} // namespace

Biquad Biquad::lowPass(float frequency, float q, float sampleRate) {
    const auto [cosine, alpha] = Corner(frequency, q, sampleRate);
    return normalised((1 - cosine) / 2, 1 - cosine, (1 - cosine) / 2, 1 + alpha, -2 * cosine, 1 - alpha);
}

Biquad Biquad::highPass(float frequency, float q, float sampleRate) {
    const auto [cosine, alpha] = Corner(frequency, q, sampleRate);
    return normalised((1 + cosine) / 2, -(1 + cosine), (1 + cosine) / 2, 1 + alpha, -2 * cosine, 1 - alpha);
}

Biquad Biquad::bandPass(float frequency, float q, float sampleRate) {
    const auto [cosine, alpha] = Corner(frequency, q, sampleRate);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * cosine, 1 - alpha);
}

Biquad Biquad::peak(float frequency, float q, float gain, float sampleRate) {
    if (gain == 1) return {};
    const auto [cosine, alpha] = Corner(frequency, q, sampleRate);
    const double a = std::sqrt(std::fmax(gain, kLowestGain));
    // At the centre only the alpha terms remain: for a gain of 4, 2 * alpha over alpha / 2 is 4.
    // The lower limit on gain keeps alpha / a finite.
    return normalised(1 + alpha * a, -2 * cosine, 1 - alpha * a, 1 + alpha / a, -2 * cosine, 1 - alpha / a);
}

Biquad Biquad::lowShelf(float frequency, float gain, float sampleRate) {
    return shelf(1, frequency, gain, sampleRate);
}

Biquad Biquad::highShelf(float frequency, float gain, float sampleRate) {
    return shelf(-1, frequency, gain, sampleRate);
}

} // namespace engine
