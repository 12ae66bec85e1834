#pragma once

#include "content/cars/CarDimensions.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Builds the node id + "_modelo" and all below it, at the origin of `parent`. Serves traffic vehicles too.
engine::Ref<engine::SceneObject> buildCarModel(const CarDimensions& size, const engine::SceneEntity* parent);
/// The same from a model made beforehand, on a worker.
engine::Ref<engine::SceneObject> buildCarModel(const CarDimensions& size, const VehicleModel& model,
                                               const engine::SceneEntity* parent);

/// Defines the templates "Veiculos/" + id of every car, and "Trafego/" + id of every traffic vehicle.
void installCars();

} // namespace content
