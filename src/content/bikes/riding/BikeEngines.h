#pragma once

#include "engine/scene/SceneObject.h"

#include <string_view>

namespace content {

/// Defines what all bikes' engines share.
void installBikeEngines();

/// Gives a rigged bike its engine, gearbox, rev limiter, exhausts and engine sound.
void fitBikeEngine(engine::SceneObject& root, std::string_view id);

} // namespace content
