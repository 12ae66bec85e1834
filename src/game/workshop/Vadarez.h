#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The workshop screen.
class Vadarez : public Behaviour {
public:
    static bool Aberta();
};

} // namespace KelsaVadarez
