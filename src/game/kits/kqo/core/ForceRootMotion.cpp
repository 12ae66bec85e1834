/*
 * Switches a character brain's root motion according to the animation state that plays.
 * KqoStateBehaviours compares each entry's state with the answer it kept from the last frame and
 * turns the difference into enter, update and exit calls on that entry's ForceRootMotion.
 */
#include "game/kits/kqo/core/ForceRootMotion.h"

#include "engine/animation/Animator.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"

namespace KqoTPS {

bool ForceRootMotion::FindController(engine::Animator& animator) {
    // Searched for once and then kept; while none is found, every call searches and logs again.
    if (!Controller) Controller = animator.getInParent<CharacterBrain::KqoCharacterBrain>(Inactive::Include);
    if (Controller) return true;
    Log::error("the use of the root motion was not possible, could not find a Kqo Controller");
    return false;
}

void ForceRootMotion::OnStateEnter(engine::Animator& animator) {
    FindController(animator);
}

void ForceRootMotion::OnStateUpdate(engine::Animator& animator) {
    if (!FindController(animator)) return;
    const float d = dot(animator.transform()->up(), Vec3::up());
    // The dot is the cosine of the tilt, and 0.8 is about 37 degrees. A body tipped between
    // roughly 37 and 143 degrees, as when lying down, gets no root motion.
    if (d > -0.8f && d < 0.8f) {
        Controller->RootMotion = false;
        Controller->RootMotionRotation = false;
    } else {
        Controller->RootMotion = true;
        Controller->RootMotionRotation = ForceRootMotionRotation;
    }
}

void ForceRootMotion::OnStateExit(engine::Animator& animator) {
    if (!FindController(animator)) return;
    if (!DisableOnEndTransition) return;
    Controller->RootMotion = false;
    Controller->RootMotionRotation = false;
}

void KqoStateBehaviours::onCreate() {
    m_Animator = get<engine::Animator>();
    if (!m_Animator) Log::warning("[Kqo] The state behaviours of {} have no animator beside them", name());
}

void KqoStateBehaviours::onLateUpdate() {
    if (!m_Animator) return;
    // New slots start as false, so an entry whose state already plays still gets its enter call.
    m_Inside.resize(Entries.size());
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        Entry& entry = Entries[i];
        const bool inside =
            entry.Layer < m_Animator->layerCount() && m_Animator->currentState(entry.Layer).is(entry.State);
        if (inside && !m_Inside[i]) entry.Action.OnStateEnter(*m_Animator);
        // Also runs on the frame of entering, right after OnStateEnter.
        if (inside) entry.Action.OnStateUpdate(*m_Animator);
        if (!inside && m_Inside[i]) entry.Action.OnStateExit(*m_Animator);
        m_Inside[i] = inside;
    }
}

} // namespace KqoTPS
