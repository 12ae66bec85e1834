#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

/// Shrinks a block of fixed design size until it fits inside its parent. It never enlarges it.
class AjusteDoBloco : public Widget {
public:
    Vec2 m_TamanhoDoDesenho = ui::kReferenceSize;
    float m_Folga = 24; ///< Kept clear on each side.

    /// A centred, fitted block of the reference size.
    static Ref<UiRect> Criar(const SceneEntity* pai, std::string nome = "Conteudo");

    void onEnable();
    void onUpdate() { Ajustar(); }

private:
    void Ajustar();

    Vec2 m_UltimoPai;
};

} // namespace KelsaUI
