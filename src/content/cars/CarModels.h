#pragma once

#include "content/cars/CarDimensions.h"
#include "content/vehicles/VehicleModel.h"

namespace content {

/// The geometry of a car or a traffic vehicle under the names of `carNode`, in the car's space. Any thread may call it.
/// Without its crew a police car's seats are empty.
VehicleModel modelCar(const CarDimensions& size, bool crew = true);

/// A traffic vehicle draws its middle meshes from this far (metres, at a detail bias of 1) to its far mesh.
constexpr float kTrafficMiddleDistance = 20;

} // namespace content
