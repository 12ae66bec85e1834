#pragma once

#include "content/bikes/BikeDimensions.h"
#include "content/bikes/BikeStyle.h"
#include "content/vehicles/VehicleModel.h"

namespace content {

/// The geometry of a bike under the names of `bikeNode`, without the root. Any thread may call it.
VehicleModel modelBike(const BikeDimensions& size);
/// The same with looks of its own, for a bike outside the catalogue.
VehicleModel modelBike(const BikeDimensions& size, const BikeStyle& style);

} // namespace content
