#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The prompt at a job's start point.
class PontoDeTrabalho {
public:
    /// To be called repeatedly while the player stands there. With `soDeDia`, closed hours replace the start button.
    static void Mostrar(std::string_view emprego, std::string_view mensagem, std::string_view rotuloIniciar,
                        Callback<> iniciar, bool soDeDia);
};

} // namespace KelsaTrabalhos
