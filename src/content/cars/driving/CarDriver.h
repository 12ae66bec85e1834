#pragma once

#include "content/cars/CarDimensions.h"
#include "engine/Prelude.h"

namespace content {

/// Makes a rigged car the player's to get into, start and hear.
void fitCarDriver(const CarDimensions& size, SceneObject& root, const SceneObject& model);

} // namespace content
