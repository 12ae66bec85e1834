#pragma once

#include "engine/Prelude.h"

namespace content {

/// Marks the police car's paint as the one its liveries go on.
void markLiveryPaint(engine::SceneObject& car);
/// Defines the livery catalogue.
void installPoliceLiveries();

} // namespace content
