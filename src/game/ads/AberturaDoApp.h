#pragma once

#include "engine/Prelude.h"

namespace KelsaAnuncios {

/// Holds the one advert that is shown when the game opens or comes back to the foreground.
class AberturaDoApp {
public:
    static bool Pronto();
    /// One is stored or loading.
    static bool TemGuardado();
    static bool FalhouUltimoPedido();
    static std::string Id();

    /// In the menu, an ordinary request lets the rewarded advert and the interstitial load first.
    static void Preparar(bool prioritario = false);
    static void PriorizarCarregamento();
    static void RetomarCarregamento();
    /// `fim` runs exactly once, shown or not.
    static void Mostrar(Callback<> fim);
    static void Descartar();
    static void Reiniciar();
};

} // namespace KelsaAnuncios
