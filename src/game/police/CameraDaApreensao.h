#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {

/// Films a vehicle being impounded.
class CameraDaApreensao : public Behaviour {
public:
    static bool Ativa();
};

} // namespace KelsaBlitz
