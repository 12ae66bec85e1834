#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// The player's own input source for a character on foot.
class PlayerInput : public Behaviour {
public:
    /// Scales the look input.
    float lookMultiplier() const { return m_lookMultiplier; }
    void setLookMultiplier(float multiplier) { m_lookMultiplier = multiplier; }

private:
    float m_lookMultiplier = 1;
};

} // namespace onfoot
