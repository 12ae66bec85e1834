#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The light or dark theme of the interface.
class TemaDaInterface : public Behaviour {
public:
    /// The colour to paint with in the current theme.
    static Color Cor(Color original);
};

} // namespace KelsaUI
