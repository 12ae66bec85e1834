#pragma once

#include "engine/math/Vec.h"
#include "engine/ui/text/GreyImage.h"

#include <span>

namespace engine {

/// A short straight piece of a closed outline.
struct OutlineEdge {
    Vec2 from;
    Vec2 to;
};

/// The signed distance field of an outline given in texels, with a margin of `spread` texels on every side. The outline
/// lies at one half; the range ends `spread` texels inside (255) and outside (0) of it. Contours may overlap.
GlyphImage distanceField(std::span<const OutlineEdge> outline, int spread);

} // namespace engine
