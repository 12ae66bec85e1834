#pragma once

#include "engine/Prelude.h"

#include "engine/core/Jobs.h"

namespace KelsaInicio {

/// Finds out whether name lookups go to a resolver that blocks adverts. The hosts and addresses that it goes by are in
/// the resource "KelsaInicio/Dns".
class DetectorDeDns {
public:
    struct Resultado {
        bool Detectado = false;
        bool EhAdGuard = false;
        bool Livre = false; ///< An advert host answered. With neither flag, nothing could be told.
        std::string Prova;  ///< For the log.
    };

    /// Read the result only once the task is done.
    struct Verificacao {
        Task tarefa;
        std::shared_ptr<Resultado> resultado = std::make_shared<Resultado>();

        /// An empty result while it is running, or when it failed.
        Resultado AteAgora() const { return tarefa.isDone() && !tarefa.failed() ? *resultado : Resultado(); }
    };

    /// Asks the phone at once; if that finds nothing, looks names up on a worker, with no time limit of its own.
    static Verificacao Verificar();
};

} // namespace KelsaInicio
