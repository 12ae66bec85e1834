#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Widget.h"

namespace KelsaUI {

/// Keeps its rectangle clear of notches and rounded corners. Its parent must cover the screen.
class AreaSegura : public Widget {
public:
    /// The child "Area segura" under which a screen puts its content.
    static Ref<UiRect> Criar(const SceneEntity* pai);

    void Aplicar();

    void onEnable();
    void onUpdate() { Aplicar(); }

private:
    Rect m_UltimaArea;
    Vec2 m_UltimaTela;
};

} // namespace KelsaUI
