#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Marks a traffic car, with what was noted as its template was made.
class CarroDeTrafego : public Behaviour {
public:
    bool ManterRodasOriginais = true; ///< The workshop's wheel service leaves it alone.
    // Triangles of the near model, the far one and the one that casts the shadow.
    int TrianguloAntes = 0;
    int TrianguloDepois = 0;
    int TrianguloDaSombra = 0;
    std::string Modelo;
    bool ColisaoAcimaDoChaoGravada = false; ///< Its colliders already stand clear of kerbs.
};

} // namespace KelsaVeiculos
