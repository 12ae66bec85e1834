#pragma once

#include "engine/Prelude.h"

namespace KelsaParceiro {

/// The partner who follows the player.
class ParceiroDoJogador : public Behaviour {
public:
    /// Null while there is no partner.
    static Ref<Behaviour> Corpo();
};

} // namespace KelsaParceiro
