#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The stolen-bike mission's places in town.
struct LugaresDaXJ6 {
    /// The chop shop: its point, also the bench's centre.
    Vec3 Desmanche;
};

} // namespace KelsaXJ6
