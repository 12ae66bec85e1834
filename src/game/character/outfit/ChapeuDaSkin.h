#pragma once

#include "engine/Prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace KelsaPersonagem {

/// The hat modelled on a skin, a skinned piece of its own beside the body: on the player it hides while the helmet
/// is on his head or passing over it and while the balaclava covers it, as the worn cap does, and on a passenger
/// while his helmet is on, so that no brim or crown shows through either. Bareheaded he looks as the skin was made.
class ChapeuDaSkin : public Behaviour {
public:
    /// After the helmet's and the balaclava's gestures, which decide what covers the head this frame.
    static constexpr int kOrder = 15280;
    static constexpr const char* NomeDoObjeto = "Chapeu (da skin)";

    /// Someone else's helmet sits on that person's head, or no longer does.
    static void Cobrir(const Ref<Transform>& pessoa, bool coberto);

    void onCreate();
    void onLateUpdate();

private:
    bool NoJogador() const;

    Ref<engine::SkinnedMeshRenderer> m_Pele;
    bool m_Coberto = false;
};

} // namespace KelsaPersonagem
