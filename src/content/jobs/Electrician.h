#pragma once

#include "engine/Prelude.h"

namespace content {

/// The power panel's screen, hidden until a pole's panel opens.
void addPowerPanel(const SceneEntity* parent = nullptr);

} // namespace content
