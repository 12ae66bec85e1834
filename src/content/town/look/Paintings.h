#pragma once

#include "content/kit/Painter.h"
#include "content/town/look/Surfaces.h"

namespace content::town {

/// One cell of the atlas being painted. The mask's red is glass, green glows at night, and blue takes no tint;
/// green and blue without red is a lamp that is always on.
struct Painting {
    static constexpr float kSide = kCellPixels;

    Painter color{kCellPixels, kCellPixels};
    Painter mask{kCellPixels, kCellPixels, Color::black()};
};

/// Each paints the surfaces of its own kind, and leaves the others alone.
void paintMaterial(Surface surface, Painting& painting);
void paintFacade(Surface surface, Painting& painting);
void paintPicture(Surface surface, Painting& painting);
void paintWear(Surface surface, Painting& painting);
/// `cell` counts from `Surface::FirstSigns`.
void paintSigns(int cell, Painting& painting);

Painter paintCutout(Cutout cutout);

} // namespace content::town
