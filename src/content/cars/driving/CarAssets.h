#pragma once

#include "engine/scene/SceneObject.h"

namespace content {

/// Defines what all cars share: their settings, ground materials, keys, spare wheels and replay library.
void installCarAssets();

/// The scene's list of cars, which must be there before any car is.
void addCarServices(const engine::SceneEntity* parent);

} // namespace content
