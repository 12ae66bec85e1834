#pragma once

#include <bit>
#include <vector>

namespace engine {

/// Remembers the last samples pushed into it.
class DelayLine {
public:
    DelayLine() = default;
    explicit DelayLine(int longestDelay)
        : m_samples(std::bit_ceil(unsigned(longestDelay) + 1)), m_mask(unsigned(m_samples.size()) - 1) {}

    /// The sample pushed `delay` pushes ago; 1 is the newest.
    float tap(int delay) const { return m_samples.data()[(m_next - unsigned(delay)) & m_mask]; }
    void push(float sample) { m_samples.data()[m_next++ & m_mask] = sample; }

private:
    std::vector<float> m_samples;
    unsigned m_mask = 0;
    unsigned m_next = 0;
};

} // namespace engine
