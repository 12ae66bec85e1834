#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

class TelaControles;

/// The hint on the controls page's title line that tells a phone player with a keyboard what F1 does.
class MouseNaTelaDeControles {
public:
    /// Every controls page below `raiz`, inactive ones too.
    static void Garantir(Ref<SceneObject> raiz);
    /// Builds the row, hidden, if the title leaves room for it.
    static void Criar(TelaControles& pagina);
    /// Shows the row only on a phone with keyboard and mouse.
    static void Mostrar(const TelaControles& pagina);
};

} // namespace KelsaUI
