#pragma once

#include "engine/Prelude.h"

namespace KelsaEconomia {

/// The bank.
class GerenteDoBanco : public Behaviour {
public:
    /// False while there is no bank.
    static bool PontoNoMapa(Vec3& ponto);
    /// Points the job waypoint at its door; false while there is no bank.
    static bool RotaAteOBanco();
};

} // namespace KelsaEconomia
