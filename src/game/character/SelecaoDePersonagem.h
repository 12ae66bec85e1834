#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
}

namespace onfoot {
class ModelManager;
}

namespace KelsaPersonagem {

/// On the player: shows the chosen character, with its own idle, before anything else looks at him.
class SelecaoDePersonagem : public Behaviour {
public:
    static constexpr int kOrder = -32001;

    /// Drops any other replaced clips of that model.
    static void AplicarIdle(Ref<SceneObject> modelo, const Asset<AnimationClip>& clipe);
    static Ref<SceneObject> ModeloAtivo(const onfoot::ModelManager& gerente);

    void onCreate();
};

} // namespace KelsaPersonagem
