#pragma once

#include "content/sounds/kit/EngineModel.h"

#include <string>

namespace clip_engine {
class FnxEngineSound;
}

namespace content::sounds {

/// The resource folder, ending in a slash, of an engine's loops and of its "partida" (starter) and "desligamento"
/// (stop).
std::string engineFolder(EngineKind kind);

/// Gives a clip engine the loops, curves and rpm limit of that kind of engine.
void fitClipEngine(clip_engine::FnxEngineSound& engine, EngineKind kind);

} // namespace content::sounds
