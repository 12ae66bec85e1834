#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The helmet models on sale, and which one each wearer chose.
class CatalogoDeCapacetes {
public:
    /// Whose chosen helmet is meant.
    enum class Dono : int32_t { Piloto = 0, Parceiro = 1 };
};

} // namespace KelsaPersonagem
