#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Core {

/// Marks a ground object with its surface, which the kit's footsteps read.
class FloorType : public Behaviour {
public:
    enum class Types { Default = 0, Dirt = 1, Grass = 2, Wood = 3, Stone = 4, Metal = 5, Snow = 6, Water = 7 };

    Types type = Types::Default;
};

} // namespace Pelvra::Core
