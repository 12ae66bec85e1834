#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
class Font;
class UiRect;
} // namespace engine

namespace KelsaMenu {

/// The menu's character screen.
class TelaDePersonagens : public Behaviour {
public:
    /// The screen goes on the canvas just after `depoisDe`, and calls `aoFechar` when the player leaves it.
    void Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<Button> modeloDoVoltar, Ref<SceneObject> depoisDe,
                    Callback<> aoFechar);
    void Abrir();

private:
    Callback<> m_AoFechar;
};

} // namespace KelsaMenu
