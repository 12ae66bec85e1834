#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaUI {

/// A place on a traffic lane.
struct PontoDaFaixa {
    Vec3 Chao;
    float Yaw = 0; ///< Degrees, along the lane.

    Quat Rotacao() const { return Quat::euler(0, Yaw, 0); }
};

/// The nearest free place on a lane, which it clears of traffic; with none free nearby, the nearest. The player and the
/// body that goes with him, which may be null, are in nobody's way. Nothing when there are no lanes.
std::optional<PontoDaFaixa> AchouRua(Vec3 de, Ref<RigidBody> corpo, const Transform& jogador);

} // namespace KelsaUI
