#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace KelsaEconomia {

inline float DistanciaNoChao(Vec3 a, Vec3 b) {
    return distance(a.xz(), b.xz());
}

/// The player is on foot, and nothing else has the screen.
bool PodeAtenderNaPorta();

/// The marker that floats over a door.
class MarcadorDaPorta {
public:
    /// Ground distance within which it is worth lighting.
    static constexpr float k_RaioDoMarcador = 40;

    void Montar(SceneEntity& dono);
    void Acender(Vec3 porta);
    void Apagar();

private:
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    std::optional<Vec3> m_UltimoMarcador;
};

} // namespace KelsaEconomia
