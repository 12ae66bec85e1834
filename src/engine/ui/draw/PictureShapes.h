#pragma once

#include "engine/ui/Fill.h"
#include "engine/ui/Insets.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

/// A rectangle of texture stretched over a rectangle of canvas, with borders that keep their size.
struct Patch {
    Rect area;
    Rect uv{0, 0, 1, 1};
    Insets border;
    Insets uvBorder;

    bool operator==(const Patch&) const = default;
};

/// Borders too wide for the area shrink together, so that round corners stay round.
Insets fitBorder(Insets border, Vec2 size);

void addPatch(UiMesh& mesh, const Patch& patch, Color32 color, bool withCentre);
void addFilled(UiMesh& mesh, const Patch& patch, Color32 color, Fill fill, float amount);

} // namespace engine::ui
