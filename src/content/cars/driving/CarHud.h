#pragma once

#include "engine/Prelude.h"

namespace content {

/// The area, behind every other control, where a drag turns the car's camera.
void addCarHud(const SceneEntity* parent);

} // namespace content
