#pragma once

namespace KelsaClima {

enum class TipoDeClima {
    NubladoOriginal = 0, ///< The scene's own look, untouched. Night never comes.
    Limpo = 1,
    ChuvaLeve = 2,
    ChuvaForte = 3,
    NubladoDinamico = 4,
};

} // namespace KelsaClima
