#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The lowest level of a group; it and anything below it is silence.
inline constexpr float kSilenceDecibels = -80.0f;
/// The same for reverb levels, which are given in millibels (hundredths of a decibel).
inline constexpr float kSilenceMillibels = -10000.0f;

inline float decibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

inline float gainToDecibels(float gain) {
    return 20.0f * std::log10(std::max(gain, 1e-9f));
}

inline float millibelsToGain(float millibels) {
    return millibels <= kSilenceMillibels ? 0.0f : decibelsToGain(millibels / 100.0f);
}

} // namespace engine
