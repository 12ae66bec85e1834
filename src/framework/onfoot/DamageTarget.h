#pragma once

#include "engine/Prelude.h"

namespace onfoot {

struct Damage {
    float amount = 0;
    Vec3 position;
    /// Along the blow, in metres a second.
    Vec3 push;
    Ref<SceneObject> attacker;
};

/// A component that can be struck. Blows look for one at or above the collider they hit.
class DamageTarget {
public:
    virtual void takeDamage(const Damage& damage) = 0;

protected:
    ~DamageTarget() = default;
};

} // namespace onfoot
