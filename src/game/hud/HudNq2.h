#pragma once

#include "engine/Prelude.h"

namespace KelsaHud {

/// Lays the on-screen controls out, and dresses them in their art.
class HudNq2 : public Behaviour {
public:
    /// Dresses a button that was built in code.
    static void VestirAgora(Ref<Transform> raiz);
};

} // namespace KelsaHud
