#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The workshop screen.
class Vadarez : public Behaviour {
public:
    static bool Aberta();
    /// False without the workshop.
    static bool PontoNoMapa(Vec3& ponto);
};

} // namespace KelsaVadarez
