#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Bends an animated pose towards objects of the scene. It does nothing unless a `ConstraintRig` lies above it.
class PoseConstraint : public Behaviour {
public:
    /// 0 leaves the animated pose alone.
    float weight = 1;

    /// `amount` is this constraint's weight times its rig's, above 0.
    virtual void apply(float amount) = 0;
};

} // namespace engine
