#pragma once

#include <cmath>

namespace engine {

/// The coefficients of a second-order filter. Frequencies are in Hz, gains are amplitude ratios (1 is flat).
struct Biquad {
    /// The resonance that gives the flattest pass band.
    static constexpr float kFlatQ = 0.70710678f;

    static Biquad lowPass(float frequency, float q, float sampleRate);
    static Biquad highPass(float frequency, float q, float sampleRate);
    /// Unit gain at the centre.
    static Biquad bandPass(float frequency, float q, float sampleRate);
    static Biquad peak(float frequency, float q, float gain, float sampleRate);
    static Biquad lowShelf(float frequency, float gain, float sampleRate);
    static Biquad highShelf(float frequency, float gain, float sampleRate);

    bool operator==(const Biquad&) const = default;
    bool isBypass() const { return *this == Biquad{}; }

    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

/// What one signal's pass through a Biquad remembers. Direct form I, so coefficients may change while it runs.
class BiquadState {
public:
    float process(const Biquad& filter, float in) {
        const float out =
            filter.b0 * in + filter.b1 * m_in1 + filter.b2 * m_in2 - filter.a2 * m_out2 - filter.a1 * m_out1;
        m_in2 = m_in1;
        m_in1 = in;
        m_out2 = m_out1;
        m_out1 = out;
        return out;
    }

    /// Takes over from an unfiltered signal whose last two samples were these, so that switching on does not click.
    void follow(float beforeLast, float last) {
        m_in2 = m_out2 = beforeLast;
        m_in1 = m_out1 = last;
    }

    /// Ends a tail that has died away, before it sinks into denormal numbers, which are very slow.
    void flushTail() {
        constexpr float kInaudible = 1e-12f;
        if (std::abs(m_out1) < kInaudible && std::abs(m_out2) < kInaudible) m_out1 = m_out2 = 0;
    }

private:
    float m_in1 = 0, m_in2 = 0, m_out1 = 0, m_out2 = 0;
};

} // namespace engine
