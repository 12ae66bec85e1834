#pragma once

#include "content/sounds/kit/Signal.h"
#include "engine/math/Rng.h"

#include <cstdint>

namespace content::sounds {

/// One rendering of a recipe: the signal to fill, seeded chance, and raw material of the same length.
/// In a loop all the material is circular, and fits the loop a whole number of times.
class Take {
public:
    Take(float seconds, bool looping, std::uint32_t seed, int side = 0);

    Signal out;

    float seconds() const { return out.seconds(); }
    /// 0, or 1 while the right side of a stereo sound is made.
    int side() const { return m_side; }
    /// This side's share of something placed at `pan`, from -1 (left) to 1 (right).
    float panGain(float pan) const;

    float between(float low, float high) { return m_random.range(low, high); }
    /// `value`, off by up to `share` of itself.
    float about(float value, float share = 0.1f) { return value * between(1 - share, 1 + share); }
    /// The frequency nearest to `hertz` that a loop holds whole cycles of.
    float fitted(float hertz) const;

    Signal silence() const { return Signal(seconds(), out.circular()); }
    /// White noise as long as the take, or of a given length.
    Signal noise();
    Signal noise(float seconds);
    /// A level that drifts between `low` and `high`, heading somewhere new `perSecond` times a second.
    Signal drift(float perSecond, float low, float high);
    /// A steady note whose n-th harmonic has the level n^-`tilt`.
    Signal drone(float hertz, int harmonics, float tilt) const;
    /// Adds `event()` to `signal` at about `perSecond` random moments a second, mostly quiet and sometimes loud.
    void scatter(Signal& signal, float perSecond, const std::function<Signal()>& event);

private:
    engine::Rng m_random;
    int m_side;
};

} // namespace content::sounds
