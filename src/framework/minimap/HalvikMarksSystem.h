#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
}

namespace minimap {

/// A picture of the world from above, and what it covers.
struct HmkMapProfile : Resource {
    Asset<Sprite> MapTexture;
    Bounds MapBounds;
};

/// Keeps the markers and the minimap up to date.
class HalvikMarksSystem : public Behaviour {
public:
    Asset<HmkMapProfile> minimapProfile;

    static Ref<HalvikMarksSystem> Instance();
};

} // namespace minimap
