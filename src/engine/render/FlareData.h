#pragma once

#include "engine/render/LensFlare.h"
#include "engine/render/Texture.h"

namespace engine {

/// A look that many lamps share: the parts of their flare, and a picture of their glow.
struct FlareData : Resource {
    std::vector<FlareElement> elements = LensFlare::lampElements();
    Asset<Texture> glow;
};

} // namespace engine
