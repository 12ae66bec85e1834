/*
 * Supplies the constraint on demand and dissolves the go-between when it is no longer needed.
 */
#include "game/car/util/Vekt_ParentConst.h"

#include "engine/animation/constraints/ParentConstraint.h"

Ref<ParentConstraint> Vekt_ParentConst::ParentConstraint() {
    return getOrAdd<engine::ParentConstraint>();
}

void Vekt_ParentConst::Restore() {
    // Loops over a copy, as reparenting changes the child list. The children must leave before the
    // object is destroyed.
    for (const Ref<Transform>& child : transform()->childrenCopy()) child->setParent(transform()->parent());
    destroy(object());
}
