#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The player's balaclava.
class Balaclava : public Behaviour {
public:
    static bool Posta();
};

} // namespace KelsaPersonagem
