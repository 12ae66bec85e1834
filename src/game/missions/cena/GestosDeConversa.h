#pragma once

#include "engine/Prelude.h"

namespace KelsaMissaoMotoca {

/// Makes a humanoid look alive in a conversation, on top of whatever animation plays: head and neck towards a point,
/// a slow chest sway, and while talking nods and arm movements. Seven bones turned in world space after animation.
class GestosDeConversa : public Behaviour {
public:
    static constexpr int kOrder = 32550;

    /// The character's gestures (reused or added on its humanoid animator's object; none without a humanoid rig),
    /// switched on and looking at `olharPara`.
    static Ref<GestosDeConversa> Em(Ref<SceneObject> quem, Ref<SceneObject> olharPara, float animo);

    Ref<SceneObject> OlharPara;
    /// Set by the cut-scene while this speaker's line is being revealed.
    bool Falando = false;
    /// Scales every talking motion.
    float Animo = 1;
    /// When false the gestures fade out.
    bool Ligado = true;

    /// Switches off and removes the component.
    void Parar();

    void onLateUpdate();
};

} // namespace KelsaMissaoMotoca
