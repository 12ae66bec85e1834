#pragma once

#include "engine/Prelude.h"

namespace KelsaBloqueador {

/// The close-up of the signal jammer.
class CloseDoBloqueador : public Behaviour {
public:
    static bool Ativo();
};

} // namespace KelsaBloqueador
