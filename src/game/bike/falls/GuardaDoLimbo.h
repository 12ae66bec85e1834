#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Keeps the player inside the world.
class GuardaDoLimbo : public Behaviour {
public:
    /// Copies out the latest places where he stood safely, newest first, and returns how many.
    static int PontosSeguros(std::span<Vec3> pontos);
};

} // namespace KelsaBikeIntegration
