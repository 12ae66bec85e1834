#pragma once

#include "content/cars/CarDimensions.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace content {

/// Builds the node id + "_modelo" and all below it, at the origin of `parent`. Serves traffic vehicles too.
engine::Ref<engine::SceneObject> buildCarModel(const CarDimensions& size, const engine::SceneEntity* parent);
/// The same from a model made beforehand, on a worker.
engine::Ref<engine::SceneObject> buildCarModel(const CarDimensions& size, const VehicleModel& model,
                                               const engine::SceneEntity* parent);

/// Models that catalogue car on a worker, for its template's recipe to take; it touches no scene object.
void modelCarAhead(std::string_view id);
/// The same for any car's dimensions, a traffic vehicle's too.
void modelCarAhead(const CarDimensions& size);
/// The model that `modelCarAhead` made for that car, taken, or none.
std::optional<VehicleModel> takeCarModelledAhead(std::string_view id);
/// Drops a model made ahead that no recipe will take, as when the template was built already.
void forgetCarModelledAhead(std::string_view id);

/// Defines the templates "Veiculos/" + id of every car, and "Trafego/" + id of every traffic vehicle.
void installCars();

} // namespace content
