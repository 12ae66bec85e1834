#pragma once

#include "engine/Prelude.h"
#include "engine/core/Jobs.h"

namespace KelsaInicio {

/// Finds out whether name lookups go to a resolver that blocks adverts.
class DetectorDeDns {
public:
    struct Resultado {
        bool Detectado = false;
    };

    /// Read the result only once the task is done.
    struct Verificacao {
        Task tarefa;
        std::shared_ptr<Resultado> resultado = std::make_shared<Resultado>();
    };

    static Verificacao Verificar();
};

} // namespace KelsaInicio
