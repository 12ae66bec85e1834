#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// Vehicles bought in instalments.
class Financiamento {
public:
    /// Whether the bank holds the vehicle for unpaid instalments.
    static bool Bloqueado(std::string_view id);
    static bool Financiado(std::string_view id);
};

} // namespace KelsaEconomia
