#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaBlitz {

/// Catches the root motion of the animator on its object instead of letting it move the body, so that whoever poses
/// the officer can read how far the clip took him and how much it turned him.
class RaizDoPolicial : public Behaviour {
public:
    void onCreate();
    void onAnimatorMove();

    /// Summed travel, metres in world space.
    const Vec3& Andou() const { return m_Andou; }
    /// Summed turn.
    const Quat& Girou() const { return m_Girou; }
    void Zerar();

private:
    Ref<Animator> m_Anim;
    Vec3 m_Andou{};
    Quat m_Girou = Quat::identity();
};

} // namespace KelsaBlitz
