#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::ArmorSystem {

/// One hit zone of a character's body: how much a blow there counts, and what armour covers it.
class DamageableBodyPart : public Behaviour {
public:
    float Health = 100;
    float DamageMultiplier = 1;
    bool ArmorProtecting = false;
};

} // namespace KqoTPS::ArmorSystem
