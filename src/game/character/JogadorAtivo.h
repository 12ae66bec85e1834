#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The one place through which every system finds the player.
class JogadorAtivo {
public:
    /// Null when there is no player.
    static Ref<Transform> Raiz();
    static Ref<SceneObject> Objeto();
};

} // namespace KelsaPersonagem
