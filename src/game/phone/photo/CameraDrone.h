#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// The free camera of photo mode.
class CameraDrone : public Behaviour {
public:
    static bool Aberta();
};

} // namespace KelsaCelular
