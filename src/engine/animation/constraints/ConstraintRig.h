#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class PoseConstraint;

/// Sits beside an `Animator`, which applies it after writing each pose: the constraints under this object run in
/// hierarchy order. The skeleton needs no mesh.
class ConstraintRig : public Behaviour {
public:
    float weight = 1;

    /// The constraints are looked up once; call this after adding or reordering some.
    void refresh() { m_constraints.clear(); }

    void apply();

private:
    std::vector<Ref<PoseConstraint>> m_constraints;
};

} // namespace engine
