#pragma once

#include "engine/Prelude.h"
#include "game/workshop/stereo/MontagemDoSom.h"

namespace KelsaVadarez {

/// What the workshop has done to a car.
class TuningDoCarro : public Behaviour {
public:
    Ref<MontagemDoSom> m_Som;
};

} // namespace KelsaVadarez
