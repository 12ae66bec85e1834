#include "game/police/blitz/policial/RaizDoPolicial.h"

#include "engine/animation/Animator.h"

namespace KelsaBlitz {

void RaizDoPolicial::onCreate() {
    m_Anim = get<Animator>();
}

// The animator hands each step's root motion to this hook instead of moving the body.
void RaizDoPolicial::onAnimatorMove() {
    if (!m_Anim) return;
    m_Andou = m_Andou + m_Anim->rootTravel();
    m_Girou = m_Anim->rootTurn() * m_Girou;
}

void RaizDoPolicial::Zerar() {
    m_Andou = {};
    m_Girou = Quat::identity();
}

} // namespace KelsaBlitz
