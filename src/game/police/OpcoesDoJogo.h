#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// The player's options for traffic and police.
class OpcoesDoJogo {
public:
    /// Active cars for each traffic density.
    static constexpr std::array<int, 3> CarrosDoTrafego{0, 5, 10};

    /// The most traffic cars that the graphics level allows.
    static int TetoDeCarros();
    /// How many copies of each traffic model the pool holds.
    static int EstoquePorModelo(int modelos);
};

} // namespace ZavivuvAzuv
