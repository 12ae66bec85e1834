#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// Marks an on-screen message about an ability, so that a game with prompts of its own can find and hide it.
class AbilityMessage : public Behaviour {
public:
    bool visible() const { return object()->activeSelf(); }
    void setVisible(bool visible) { object()->setActive(visible); }
};

} // namespace onfoot
