#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

namespace KelsaHud {

/// An empty rectangle, whose `centro` is measured from the centre of `pai`.
inline Ref<UiRect> Plano(std::string nome, const SceneEntity* pai, Vec2 centro, Vec2 tamanho) {
    return ui::node(pai, std::move(nome), Placement::centered(centro, tamanho));
}

/// One element of an instrument panel: a tinted graphic on such a rectangle, which takes no touches.
template <class T> Ref<T> Grafico(std::string nome, const SceneEntity* pai, Vec2 centro, Vec2 tamanho, Color cor) {
    const Ref<T> grafico = Plano(std::move(nome), pai, centro, tamanho)->add<T>();
    grafico->setColor(cor);
    grafico->setTouchable(false);
    return grafico;
}

} // namespace KelsaHud
