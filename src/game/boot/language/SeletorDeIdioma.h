#pragma once

#include "game/boot/language/Idioma.h"

namespace KelsaIdioma {

/// The three flag buttons on the settings screen.
class SeletorDeIdioma {
public:
    /// Builds the flags on the sheet "Folha" below `raiz`, or adopts those that it already has.
    static void Garantir(Ref<SceneObject> raiz);
    static void Escolher(Lingua lingua);
    static void PintarTodos();

    static void Zerar();
};

} // namespace KelsaIdioma
