#pragma once

#include "engine/scene/SceneObject.h"

namespace content {

/// The marks that a car's tyres leave on one kind of ground. Above 1, a mild skid already marks darkly.
engine::Ref<engine::SceneObject> carSkidMarks(float opacity);

} // namespace content
