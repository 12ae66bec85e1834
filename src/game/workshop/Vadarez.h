#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

class TuningDoCarro;

/// The workshop screen.
class Vadarez : public Behaviour {
public:
    static bool Aberta();
    /// False without the workshop.
    static bool PontoNoMapa(Vec3& ponto);
    /// Switches a tuned car's stereo, and saves that with the car.
    static void AlternarSom(Ref<TuningDoCarro> tuning);
};

} // namespace KelsaVadarez
