#pragma once

#include "engine/Prelude.h"

namespace content {

/// The on-screen controls for walking and driving, and the pause button. The HUD finds them by name, and gives them
/// their final size and place.
void addTouchCanvas(const SceneEntity* parent);

} // namespace content
