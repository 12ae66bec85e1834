#pragma once

#include "content/cars/CarDimensions.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Gives a car a customiser with every manager: paint, wheel sets, the four levels, suspension and colours, two
/// spoilers, a light bar, an underglow and four decals. The town's cars go without.
void fitCarCustomization(const CarDimensions& size, engine::SceneObject& root, engine::SceneObject& model);

} // namespace content
