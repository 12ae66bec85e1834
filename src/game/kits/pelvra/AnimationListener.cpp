/*
 * Passes the named events of the animator on this object to the climb path beside it and the core
 * on its parent. It listens only while enabled, and OnEvent compares the name with the kit's
 * constants and calls the matching method. Names that match none are ignored, as are events whose
 * receiver is absent.
 */
#include "game/kits/pelvra/AnimationListener.h"

#include "engine/animation/Animator.h"
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/TransformPathMaker.h"

namespace Pelvra::Player {

void AnimationListener::onCreate() {
    pathMaker = get<TransformPathMaker>();
    // Only the direct parent is searched, so an extra object between the model and the core would
    // cut the link.
    if (const Ref<Transform> parent = transform()->parent()) humanoidCore = parent->get<HumanoidCore>();
    if (!humanoidCore)
        Log::warning("[Pelvra.Player.AnimationListener] {} has no HumanoidCore above it: jumps and attack resets "
                     "go unheard",
                     object()->name());
}

void AnimationListener::onEnable() {
    if (const Ref<Animator> animator = get<Animator>()) animator->eventReached.add(this, &AnimationListener::OnEvent);
}

void AnimationListener::onDisable() {
    if (const Ref<Animator> animator = get<Animator>())
        animator->eventReached.remove(this, &AnimationListener::OnEvent);
}

void AnimationListener::OnEvent(const std::string& name) {
    if (name == anim::kPlayPathMaker)
        PlayPathMaker();
    else if (name == anim::kResetPathMaker)
        ResetPathMaker();
    else if (name == anim::kNextClimbState)
        NextClimbState();
    else if (name == anim::kJump)
        Jump();
    else if (name == anim::kResetAttackState)
        ResetAttackState();
    else if (name == anim::kPunchHit || name == anim::kKickHit) {
        // Both hits share one call; its argument is true for a kick and false for a punch.
        if (humanoidCore) humanoidCore->MeleeHit(name == anim::kKickHit);
    }
}

void AnimationListener::PlayPathMaker() {
    if (pathMaker) pathMaker->Play();
}

void AnimationListener::ResetPathMaker() {
    if (pathMaker) pathMaker->Reset();
}

void AnimationListener::NextClimbState() {
    if (pathMaker) pathMaker->NextState();
}

void AnimationListener::Jump() {
    // The core makes its own checks, so an event in mid-air or while crouching does not jump.
    if (humanoidCore) humanoidCore->Jump();
}

void AnimationListener::ResetAttackState() {
    if (!humanoidCore) return;
    // The core's flag and the three animator flags are cleared together, so neither side still
    // holds the attack when the other has ended it.
    humanoidCore->isAttacking = false;
    if (const Ref<Animator>& animator = humanoidCore->playerAnimator) {
        animator->setBool(anim::kCanAttack, false);
        animator->setBool(anim::kCanAttackCombo, false);
        animator->setBool(anim::kCanAttackComboFinish, false);
    }
}

} // namespace Pelvra::Player
