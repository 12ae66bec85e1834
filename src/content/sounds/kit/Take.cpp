/*
 * Gives a recipe its random numbers and raw material, shaped so that loops close. Plain signals
 * are added into silence(), which is circular when the take loops, and so pass on that property to
 * later filters. All chance comes from one generator, so an extra or moved draw changes everything
 * drawn after it.
 */
#include "content/sounds/kit/Take.h"

#include "content/sounds/kit/Instruments.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {

Take::Take(float seconds, bool looping, std::uint32_t seed, int side)
    : out(seconds, looping), m_random(seed), m_side(side) {}

// The squares of the two sides' gains add up to 1, so a sound keeps its power wherever it is
// placed: 0.71 on both sides at 0, and 0 and 1 at the far right. A `pan` beyond 1 either way would
// take the root of a negative number on one side.
float Take::panGain(float pan) const {
    return std::sqrt(0.5f + (m_side == 0 ? -0.5f : 0.5f) * pan);
}

// In a 13-second loop 0.13 Hz would make 1.69 turns, so it becomes 2 / 13 = 0.154 Hz. At least one
// turn is kept, so a very low frequency never becomes 0.
float Take::fitted(float hertz) const {
    return out.circular() ? std::max(1.0f, std::round(hertz * seconds())) / seconds() : hertz;
}

Signal Take::noise() {
    return silence().add(noise(seconds()));
}

Signal Take::noise(float seconds) {
    Signal signal(seconds);
    for (float& sample : signal.samples()) sample = between(-1, 1);
    return signal;
}

Signal Take::drift(float perSecond, float low, float high) {
    // The count is rounded down: 0.3 a second over 16 seconds gives 4 stops, 4 seconds apart.
    std::vector<float> stops(std::max(2, int(perSecond * seconds())));
    for (float& stop : stops) stop = between(low, high);
    Signal signal = silence();
    for (int i = 0; i < signal.frames(); ++i) {
        const double along = double(i) * double(stops.size()) / signal.frames();
        const size_t stop = size_t(along);
        const float t = float(along - double(stop));
        // The last stop leads back to the first, which closes the loop. The curve is flat at both
        // ends of a step, so the level turns at a stop without a kink.
        signal.samples()[i] = stops[stop] + (stops[(stop + 1) % stops.size()] - stops[stop]) * t * t * (3 - 2 * t);
    }
    return signal;
}

Signal Take::drone(float hertz, int harmonics, float tilt) const {
    return silence().add(tone(seconds(), fitted(hertz), harmonics, tilt));
}

// The count is rounded up, so even a rare event happens once. Cubing the size makes quiet ones
// common: sizes run from 0.04 to 1, but the middle draw gives 0.31.
void Take::scatter(Signal& signal, float perSecond, const std::function<Signal()>& event) {
    for (int left = int(std::ceil(perSecond * signal.seconds())); left > 0; --left) {
        const float size = between(0.35f, 1);
        const float at = between(0, signal.seconds());
        signal.add(event(), size * size * size, at);
    }
}

} // namespace content::sounds
