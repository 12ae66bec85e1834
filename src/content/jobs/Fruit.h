#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the fruit job's car, a copy of the "journey" with the crates it carries in its trunk.
void installFruit();

/// The fruit crates on the ground at the town's "Ponto de Fruta", and the car's slot beside them.
void addFruit(SceneObject& systems);

} // namespace content
