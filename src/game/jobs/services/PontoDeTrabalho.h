#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The prompt at a job's start point.
class PontoDeTrabalho {
public:
    /// To be called repeatedly while the player stands there. With `soDeDia`, closed hours replace the start button;
    /// while another job holds the lock, its refusal replaces the prompt.
    static void Mostrar(std::string_view emprego, std::string_view mensagem, std::string_view rotuloIniciar,
                        Callback<> iniciar, bool soDeDia);
    /// While another job holds the lock a point stays and says this, which names that job, as long as it is called.
    static void Recusar(std::string_view frase);
    /// He has left the point: its prompt or refusal goes, but not a message that something else holds there (a job
    /// vehicle's refusal as he tries its door beside the point).
    static void Deixar();
};

} // namespace KelsaTrabalhos
