#pragma once

#include "engine/ui/Pointers.h"

namespace engine::ui {

/// See `Pointers::hitsAt`. Overlays come before every canvas in the world.
void hitTest(Vec2 screenPoint, std::vector<UiHit>& hits);

} // namespace engine::ui
