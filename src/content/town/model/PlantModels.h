#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/Roadside.h"

namespace content::town {

/// The obstacle that a tree's crown collides as: on a layer that only the cameras' probes see.
inline constexpr const char* kCrownName = "Copa";

/// Draws a plant at the sketch's origin. It has no collider.
void modelPlant(const Sketch& sketch, Species species, float scale, Rng& rng);
/// Draws one of the plan's plants, with a trunk that collides under `name` and a crown under `kCrownName`.
void modelPlant(const Plant& plant, Patch& patch, std::string name = "ColliderArvore");

} // namespace content::town
