#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// Runs the stolen-bike mission.
class MissaoDaXJ6 : public Behaviour {
public:
    /// It holds the player's input.
    static bool Interagindo();
    static Ref<MissaoDaXJ6> Instancia();
    bool SoltarMotoGuardada();
};

} // namespace KelsaXJ6
