#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// The player's houses, and which of them he lives in.
class CasasDoJogador {
public:
    enum class Casa { Padrao = 0, Mansao = 1 };

    static constexpr Vec3 GaragemDaMansao{609.62f, 34.86f, 685.49f};

    static bool Tem(Casa casa);
    static Casa Principal();
    static Vec3 PontoNoMapa(Casa casa);
    /// Grows with every purchase or move.
    static int Versao();
    /// Where he starts in that house.
    static Pose Nascer(Casa casa);
};

} // namespace KelsaEconomia
