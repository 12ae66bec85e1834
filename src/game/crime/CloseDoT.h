#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The close-up of the lock pick.
class CloseDoT : public Behaviour {
public:
    static bool Ativo();
};

} // namespace KelsaXJ6
