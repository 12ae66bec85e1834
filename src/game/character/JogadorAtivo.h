#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaPersonagem {

/// The one place through which every system finds the player. Its answers are cached briefly, so ask instead of keeping
/// them.
class JogadorAtivo {
public:
    /// Both are null when there is no player.
    static Ref<SceneObject> Objeto();
    static Ref<Transform> Raiz();

    // A character is given as its object or as any component on it.

    /// The animator of the model on show.
    static Ref<Animator> AnimadorHumanoide(const SceneEntity* personagem);
    /// 1 when unknown or absurd.
    static float EscalaHumana(const SceneEntity* personagem);
    /// Switches the model's IK on; false when it has none.
    static bool AcordarOIK(const SceneEntity* personagem);
    /// The elbows' mean height in the root's space, or `padrao` when that is not plausible.
    static float AlturaDoCotovelo(Ref<Transform> raiz, Ref<Animator> animador, float padrao);

    static void NoBoot();
};

} // namespace KelsaPersonagem
