#pragma once

#include "content/kit/Curves.h"

#include <string_view>

namespace content {

/// A line of text as pen strokes, centred on the origin, with capitals one unit tall.
struct Lettering {
    std::vector<Outline> strokes;
    float width = 0.f;
};

/// A sign writer's alphabet: capitals (lower case is raised), Portuguese accents, digits and - . , : / ! ? ' + $ &.
/// Anything else leaves a space.
Lettering letter(std::string_view utf8);

/// Flat letters in the xy plane that face -z, centred on the origin. `weight` is the pen's width as a share of
/// `height`.
MeshBuilder letteringMesh(std::string_view utf8, float height, float weight = 0.18f);

} // namespace content
