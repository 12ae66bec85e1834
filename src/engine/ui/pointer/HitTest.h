#pragma once

#include "engine/ui/Pointers.h"

namespace engine::ui {

/// See `Pointers::hitsAt`. Overlays come before every canvas in the world.
void hitTest(Vec2 screenPoint, std::vector<UiHit>& hits);
/// Notes where the canvases in the world stand as the frame is shown, for the next frame's fingers.
void rememberShownCanvases();

} // namespace engine::ui
