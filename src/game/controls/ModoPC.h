#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// The keyboard-and-mouse mode.
class ModoPC : public Behaviour {
public:
    /// It is on, on a phone.
    static bool NoAparelho();
};

} // namespace KelsaControles
