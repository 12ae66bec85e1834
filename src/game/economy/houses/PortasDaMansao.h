#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// Holds the mansion's doors shut while it is for sale, and slides them to where the scene has them once it is bought.
class PortasDaMansao : public Behaviour {
public:
    void onStart();

private:
    struct Folha {
        Ref<Transform> Objeto;
        Vec3 Fechada, Aberta; ///< Local positions.
    };

    void Achar();
    void AoMudar();
    Routine Abrir();
    /// 0 is closed and 1 open.
    void Por(float nivel);

    std::vector<Folha> m_Folhas;
    bool m_Abertas = false;
};

} // namespace KelsaEconomia
