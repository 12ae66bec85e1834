#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The mirrors and other fittings of a bike's handlebar.
class AcessoriosDoGuidao : public Behaviour {
public:
    /// Puts the front turn signals where the chosen mirrors have them.
    void ReaplicarSetas();
};

} // namespace KelsaVadarez
