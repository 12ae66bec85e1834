#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The money of crime, which the wallet never sees.
class DinheiroSujo {
public:
    static inline Static<int> s_Pendente; ///< Never stored.

    /// Centavos of a getaway still in progress.
    static int Pendente();
    /// Returns what was lost.
    static int PerderPendente(std::string_view motivo);

    static inline Static<Event<>> AoMudar;

    static int Centavos();
};

} // namespace KelsaXJ6
