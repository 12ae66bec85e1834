#pragma once

#include "engine/Prelude.h"

namespace content {

/// The car camera's rig, switched off until somebody drives, and the cinematic camera that it can ride on.
void addCarCameras(const SceneEntity* parent);

} // namespace content
