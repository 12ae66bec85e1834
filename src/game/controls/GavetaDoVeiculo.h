#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// The drawer that holds a vehicle's lesser buttons.
class GavetaDoVeiculo : public Behaviour {
public:
};

} // namespace KelsaControles
