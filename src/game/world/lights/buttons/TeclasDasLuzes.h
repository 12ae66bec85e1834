#pragma once

#include <string_view>

namespace KelsaLuzes {

enum class TeclaDoFarol { Farol = 0, Alto = 1, SetaEsquerda = 2, SetaDireita = 3, Alerta = 4 };

/// The keys of the lamps. None counts while the player is typing.
class TeclasDasLuzes {
public:
    static bool Apertou(TeclaDoFarol tecla);
    static bool Segurando(TeclaDoFarol tecla);
    static bool Digitando();
    static std::string_view Nome(TeclaDoFarol tecla);
};

} // namespace KelsaLuzes
