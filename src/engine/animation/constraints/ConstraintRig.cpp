/*
 * Finds the pose constraints below this object on first use and applies them in list order, each
 * working on the pose the previous one left.
 */
#include "engine/animation/constraints/ConstraintRig.h"

#include "engine/animation/constraints/PoseConstraint.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ConstraintRig::apply() {
    // Inactive ones are listed too, so enabling one later needs no refresh().
    if (m_constraints.empty()) getAllInChildren(m_constraints, Inactive::Include);
    for (const Ref<PoseConstraint>& constraint : m_constraints) {
        if (!constraint || !constraint->isActiveAndEnabled()) continue;
        if (const float amount = weight * constraint->weight; amount > 0) constraint->apply(amount);
    }
}

} // namespace engine
