#pragma once

#include "engine/Prelude.h"

namespace Kqo {

/// A box of the scene that the AIs patrol or wander in: centred on the object, as large as its world scale.
class KqoBoxArea : public Behaviour {
public:
    engine::Bounds Bounds() const;
};

} // namespace Kqo
