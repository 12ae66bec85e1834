/*
 * Gives the motor this object's animator when enabled, takes it back when disabled, and in between
 * turns each animator step into a motor move.
 */
#include "framework/onfoot/model/CharacterModel.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {

void CharacterModel::onEnable() {
    m_motor = getInParent<CharacterMotor>();
    const Ref<Animator> animator = get<Animator>();
    if (!m_motor || !animator) return;
    m_motor->setAnimator(animator);
    animator->eventReached.add(m_motor, &CharacterMotor::relayAnimationEvent);
    animator->settle();
}

void CharacterModel::onDisable() {
    const Ref<Animator> animator = get<Animator>();
    if (!m_motor || !animator) return;
    animator->eventReached.remove(m_motor, &CharacterMotor::relayAnimationEvent);
    // If another model's animator has taken its place by now, that one is left alone.
    if (m_motor->animator() == animator) m_motor->setAnimator(nullptr);
}

void CharacterModel::onAnimatorMove() {
    if (!enabled() || !m_motor) return;
    // Measured along the character, not the model, which a vehicle may have posed away from him.
    const Ref<Animator> animator = get<Animator>();
    // Into the model's space, then out by the motor's rotation: a step forward for the model stays
    // a step forward for the character.
    const Vec3 travel = m_motor->rotation() * transform()->inverseTransformDirection(animator->rootTravel());
    m_motor->move(travel, animator->rootTurn());
}

} // namespace onfoot
