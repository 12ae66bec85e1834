#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// Keeps the final mix under full scale: it turns down at once for a peak, holds, and comes back slowly.
class Limiter {
public:
    static constexpr float kCeiling = 0.98f;

    explicit Limiter(int sampleRate)
        : m_holdFrames(int(kHoldSeconds * float(sampleRate))), m_release(1 / (kReleaseSeconds * float(sampleRate))) {}

    void process(float* stereo, int frames) {
        for (float* frame = stereo; frame != stereo + 2 * frames; frame += 2) {
            const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
            if (peak * m_gain > kCeiling) {
                m_gain = kCeiling / peak;
                m_held = 0;
            }
            frame[0] *= m_gain;
            frame[1] *= m_gain;
            if (m_held < m_holdFrames)
                ++m_held;
            else
                m_gain = std::min(1.0f, m_gain * (1 + m_release));
        }
    }

    /// The same as `process` on a block of zeros, which it leaves as they are.
    void processSilence(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (m_held < m_holdFrames)
                ++m_held;
            else if (m_gain < 1)
                m_gain = std::min(1.0f, m_gain * (1 + m_release));
            else
                return;
        }
    }

private:
    /// Longer than a cycle of the deepest engine note, so that the gain does not ride the wave itself.
    static constexpr float kHoldSeconds = 0.03f;
    static constexpr float kReleaseSeconds = 0.4f;

    int m_holdFrames;
    float m_release;
    int m_held = 0;
    float m_gain = 1;
};

} // namespace engine
