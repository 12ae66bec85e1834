#pragma once

#include "engine/Prelude.h"

namespace onfoot {

class CharacterMotor;

/// Joins the `Animator` on its object to the `CharacterMotor` above it, while enabled: parameters go one way, root
/// motion and events the other.
class CharacterModel : public Behaviour {
public:
    void onEnable();
    void onDisable();
    void onAnimatorMove();

private:
    Ref<CharacterMotor> m_motor;
};

} // namespace onfoot
