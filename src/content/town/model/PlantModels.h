#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/Roadside.h"

namespace content::town {

/// Draws a plant at the sketch's origin. It has no collider.
void modelPlant(const Sketch& sketch, Species species, float scale, Rng& rng);
/// Draws one of the plan's plants, with a trunk that collides under `name`.
void modelPlant(const Plant& plant, Patch& patch, std::string name = "ColliderArvore");

} // namespace content::town
