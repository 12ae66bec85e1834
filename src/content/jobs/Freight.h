#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the freight truck's template.
void installFreight();

/// The freight job, on its own object under `systems`, and the depot at the town's place "Transportadora".
void addFreight(SceneObject& systems, const SceneObject& world);

} // namespace content
