#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

class TelaControles;

/// Splits the one gearbox row of a controls page into a bike's and a car's. The customise button gives up its row for
/// that, and goes to the title line.
class CambioNaTelaDeControles {
public:
    /// Every controls page below `raiz`, inactive ones too.
    static void Garantir(Ref<SceneObject> raiz);
    /// A page laid out in another way is left as it is, with one warning a run.
    static void Migrar(TelaControles& pagina);

    static void NoBoot();

private:
    static void Varrer();
    static void AoCarregarCena(Scene, LoadMode) { Varrer(); }
};

} // namespace KelsaUI
