#pragma once

#include "content/cars/CarDimensions.h"
#include "content/vehicles/VehicleModel.h"

namespace content {

/// The geometry of a car or a traffic vehicle under the names of `carNode`, in the car's space. Any thread may call it.
VehicleModel modelCar(const CarDimensions& size);

} // namespace content
