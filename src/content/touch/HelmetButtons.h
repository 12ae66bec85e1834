#pragma once

#include "engine/Prelude.h"

namespace content {

/// The helmet's button with its visor, chin bar and goggles buttons beside it, and the balaclava's. The helmet and the
/// balaclava find them by name and wire them; the HUD dresses and places them.
void addHelmetButtons(const SceneEntity* parent);

} // namespace content
