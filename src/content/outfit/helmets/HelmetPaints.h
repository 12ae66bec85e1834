#pragma once

#include "engine/Prelude.h"
#include "engine/render/Texture.h"

namespace content::outfit {

/// How a helmet paint is laid out: u runs round the shell with the nose at 0.5, v from the rim to the crown.
struct HelmetLivery {
    enum class Style { Stripes, Sides, Flag, Plain, Flames };
    std::string name;
    Style style = Style::Plain;
    Color base;
    Color accent;
    Color third;
};

/// Painted on first draw; until then a paint costs only its recipe.
Asset<Texture> helmetPaint(const HelmetLivery& livery);

} // namespace content::outfit
