#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
}

namespace KelsaMissaoMotoca {

/// Keeps a text's drop shadow, a black copy of it behind, in step with the text: its words, its opacity (three
/// quarters of the text's) and whether it shows. Put it on the shadow's own text, beside the owner.
class SombraDoTexto : public Behaviour {
public:
    static constexpr float k_Opacidade = 0.75f;

    Ref<Label> Dono;

    void onLateUpdate();

private:
    Ref<Label> m_Eu;
};

} // namespace KelsaMissaoMotoca
