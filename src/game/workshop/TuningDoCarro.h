#pragma once

#include "engine/Prelude.h"

namespace KelsaSomAutomotivo {
class SomAutomotivo;
} // namespace KelsaSomAutomotivo

namespace KelsaVadarez {

/// The sound set fitted to a car.
class MontagemDoSom : public Behaviour {
public:
    Ref<KelsaSomAutomotivo::SomAutomotivo> m_Som;
};

/// What the workshop has done to a car.
class TuningDoCarro : public Behaviour {
public:
    Ref<MontagemDoSom> m_Som;
};

} // namespace KelsaVadarez
