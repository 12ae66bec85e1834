#pragma once

#include "engine/core/Asset.h"

class Vekt_InputActions;

namespace content {

/// The default keys and gamepad controls in a car.
engine::Asset<Vekt_InputActions> drivingKeys();

} // namespace content
