#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// Marks a phone that was built with the device art already on.
class CelularJaVestido : public Behaviour {
public:
    int Versao = 0;
};

} // namespace KelsaCelular
