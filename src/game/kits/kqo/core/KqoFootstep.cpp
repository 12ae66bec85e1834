#include "game/kits/kqo/core/KqoFootstep.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"

namespace KqoTPS::FX {

void KqoFootstep::onCreate() {
    if (!AudioSource) AudioSource = get<SoundSource>();
    m_Animator = getInChildren<engine::Animator>(Inactive::Include);
    if (m_Animator) {
        if (!LeftFoot) LeftFoot = m_Animator->bone(HumanBone::LeftFoot);
        if (!RightFoot) RightFoot = m_Animator->bone(HumanBone::RightFoot);
    }
    if (GroundLayers == 0) GroundLayers = Layers::bit(0);
}

Vec3 KqoFootstep::CheckerPosition(const Ref<Transform>& foot) const {
    if (!foot) return {};
    const Ref<Transform> body = transform();
    return foot->position() + body->forward() * ForwardOffset + body->up() * UpOffset;
}

Vec3 KqoFootstep::LeftFootCheckerPosition() const {
    return CheckerPosition(LeftFoot);
}

Vec3 KqoFootstep::RightFootCheckerPosition() const {
    return CheckerPosition(RightFoot);
}

} // namespace KqoTPS::FX
