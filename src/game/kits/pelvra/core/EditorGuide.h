#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Core {

/// What a component would draw over the scene in an editor: there is none in the game, so tools and tests read these.
struct GuideSphere {
    Vec3 centre;
    float radius = 0;
    Color color;
};

struct GuideLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

} // namespace Pelvra::Core
