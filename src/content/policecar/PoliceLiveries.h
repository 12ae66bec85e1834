#pragma once

#include "engine/Prelude.h"

namespace content {

class VehicleModel;

/// Lays the police car's paint on its livery's picture: each side seen side on, the right on the top half and the
/// left on the bottom half, so that a livery is just another picture.
void layLiveryMould(VehicleModel& model);
/// Marks the police car's paint as the one its liveries go on.
void markLiveryPaint(engine::SceneObject& car);
/// Defines the livery catalogue.
void installPoliceLiveries();

} // namespace content
