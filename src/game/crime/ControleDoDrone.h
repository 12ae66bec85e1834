#pragma once

#include "engine/Prelude.h"

namespace KelsaDrone {

/// Flies the drone.
class ControleDoDrone : public Behaviour {
public:
    static Ref<ControleDoDrone> Atual();
};

} // namespace KelsaDrone
