#pragma once

#include "content/sounds/kit/Take.h"

namespace content::sounds {

/// What gives a four-stroke engine its voice.
struct EngineModel {
    std::vector<float> firings; ///< Crank angles at which a cylinder fires, within the cycle's 720 degrees.
    float pipeLength;           ///< Metres; a longer pipe rings lower.
    float bodyHertz;            ///< The silencer's boom.
    float brightness;           ///< Hz above which the silencer swallows the note at full load.
    float clatter;              ///< Valve gear and knock, 0..1.
    float idleRpm, limitRpm;
};

enum class EngineKind { Single, Twin, FlatTwin, Triple, Four, CarFour, VEight, Diesel };

const EngineModel& engineModel(EngineKind kind);

/// The length nearest to `seconds` that holds whole engine cycles: what a loop at `rpm` must last.
float wholeCycles(float seconds, float rpm);

/// The engine for the length of the take, following `rpm` and `load` (0..1; below 0 the spark is cut).
Signal runEngine(Take& take, const EngineModel& model, const Contour& rpm, const Contour& load);
Signal runEngine(Take& take, const EngineModel& model, float rpm, float load);

} // namespace content::sounds
