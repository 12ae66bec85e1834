#pragma once

namespace engine {

/// Describes a room. Levels are in millibels, where -10000 is silence; times are in seconds.
struct ReverbSettings {
    float dryLevel = 0;              ///< The direct sound. Filters only: a zone leaves the direct sound alone.
    float room = -1000;              ///< Everything the room adds.
    float roomHigh = -100;           ///< Extra level of what it adds, above 5 kHz.
    float roomLow = 0;               ///< The same below 250 Hz.
    float decayTime = 1.5f;          ///< Until the tail has fallen by 60 dB.
    float decayHighRatio = 0.8f;     ///< Decay time at 5 kHz, as a share of `decayTime`.
    float reflections = -2600;       ///< The first echoes, relative to `room`.
    float reflectionsDelay = 0.007f; ///< From the direct sound to the first echo.
    float tail = 200;                ///< The late reverberation, relative to `room`.
    float tailDelay = 0.011f;        ///< From the first echo to the tail.
    float diffusion = 100;           ///< Percent; lower leaves single echoes audible in the tail.
    float density = 100;             ///< Percent; lower makes the tail ring like a pipe.

    bool operator==(const ReverbSettings&) const = default;
};

} // namespace engine
