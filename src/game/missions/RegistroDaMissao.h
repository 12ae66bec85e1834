#pragma once

#include "engine/Prelude.h"

namespace KelsaMissoes {

/// The story mission's stored progress.
class RegistroDaMissao {
public:
    /// The story mission runs: its feature is on and its stage lies between the search and the delivery.
    static bool EmAndamento();
};

} // namespace KelsaMissoes
