#pragma once

#include <cstdint>

namespace KelsaLavaRapido {

/// The washing tool in the washer's hands. What is neither foam nor water acts as the blower.
enum class Ferramenta : int32_t { Espuma = 0, Agua = 1, Soprador = 2 };

} // namespace KelsaLavaRapido
