#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The fronts that fit the MT. Until the workshop can swap them, the first is the one fitted.
class FrentesDaMt : public Behaviour {
public:
    struct Frente {
        std::string Id;
        std::string Desenho; ///< The look of its display; its id when empty.
        /// The cluster's face, in the bike model's frame.
        Vec3 PainelCentro, PainelNormal, PainelCima;
        Vec2 PainelFace;
        bool SemFarolNemPainel = false;
    };

    std::vector<Frente> Frentes;

    const Frente* FrenteAtiva() const { return Frentes.empty() ? nullptr : &Frentes.front(); }
    std::string_view Ativa() const { return Frentes.empty() ? std::string_view() : Frentes.front().Id; }
};

} // namespace KelsaVadarez
