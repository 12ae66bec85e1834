#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;
class Vekt_CarController;

namespace KelsaVeiculos {

/// The registry of the live cars.
class Frota {
public:
    /// Changes whenever a car comes or goes.
    static int Versao();
    static const std::vector<Ref<Vekt_CarController>>& Vekt();
    static const std::vector<Ref<Qzt_CarController>>& Trafego();
};

} // namespace KelsaVeiculos
