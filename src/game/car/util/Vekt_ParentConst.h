#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class ParentConstraint;
} // namespace engine

/// A go-between that makes its children follow another object, and can hand them back.
class Vekt_ParentConst : public Vekt_GenericComponent {
public:
    /// Added when missing.
    Ref<engine::ParentConstraint> ParentConstraint();
    /// Gives the children to its own parent, and destroys itself.
    void Restore();
};
