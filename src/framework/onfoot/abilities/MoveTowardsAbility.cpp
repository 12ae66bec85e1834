/*
 * Walks a character in a straight line to an approach point, then hands over to the ability
 * waiting for his arrival. Both walkTo overloads store a target and start the ability. While it is
 * active, updateActive watches for arrival or lack of progress, and steer turns the remaining gap
 * into direction, speed and facing. The target lasts for one walk, since stopped clears it.
 */
#include "framework/onfoot/abilities/MoveTowardsAbility.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

/// Within this distance he turns to the point's heading instead of the way he is going.
constexpr float kTurnInDistance = 0.6f;
/// He slows so as to close the rest of the gap at this rate a second.
constexpr float kClosingRate = 7;
constexpr float kLeastProgress = 0.02f;

} // namespace

bool MoveTowardsAbility::walkTo(Ref<ApproachPoint> point, Ref<Ability> onArrival) {
    // Ends a running walk before the new target is stored, because stopped would wipe it. The
    // target must be set before tryStart, as canStart refuses without one.
    forceStop();
    m_target = point;
    m_onArrival = onArrival;
    if (tryStart()) return true;
    m_target = nullptr;
    m_onArrival = nullptr;
    return false;
}

bool MoveTowardsAbility::walkTo(Vec3 position, Quat rotation) {
    if (!m_ownPoint) m_ownPoint = SceneObject::create(name() + " destination")->add<ApproachPoint>();
    m_ownPoint->transform()->setPose(position, rotation);
    return walkTo(m_ownPoint);
}

void MoveTowardsAbility::onDestroy() {
    if (m_ownPoint) destroy(m_ownPoint->object());
}

void MoveTowardsAbility::started() {
    // Infinity makes the first isStuck call count as progress, which also sets m_nearestAt.
    m_nearest = math::kInfinity;
    // Remembered only if the input was on, so that stopped does not switch on what something else
    // had switched off.
    m_tookInput = blocksGameplayInput && motor().takesGameplayInput();
    if (m_tookInput) motor().setTakesGameplayInput(false);
}

void MoveTowardsAbility::stopped() {
    m_target = nullptr;
    m_onArrival = nullptr;
    if (std::exchange(m_tookInput, false)) motor().setTakesGameplayInput(true);
}

Vec3 MoveTowardsAbility::gap() const {
    return projectOnPlane(m_target->targetPosition() - motor().position(), motor().up());
}

bool MoveTowardsAbility::isStuck() {
    // With a best of 1.00, a gap of 0.99 leaves the timer running and 0.97 restarts it.
    if (const float left = gap().length(); left < m_nearest - kLeastProgress) {
        m_nearest = left;
        m_nearestAt = Time::now();
    }
    return Time::now() - m_nearestAt > stuckTimeout;
}

void MoveTowardsAbility::updateActive() {
    if (!m_target) return forceStop();
    // The gap has no part along his up axis, so this keeps his height, unlike the teleport below.
    if (m_target->isReachedBy(motor())) return arrive(motor().position() + gap());
    if (!isStuck()) return;
    if (teleportsWhenStuck)
        arrive(m_target->targetPosition());
    else
        forceStop();
}

void MoveTowardsAbility::arrive(Vec3 position) {
    if (m_target->precise || !m_target->isReachedBy(motor())) {
        const Vec3 forward = projectOnPlane(m_target->targetRotation().forward(), motor().up());
        motor().place(position, Quat::look(forward, motor().up()), {.snap = false, .stopAbilities = false});
    }
    // Copied first, because forceStop leads to stopped, which clears m_onArrival.
    const Ref<Ability> waiting = m_onArrival;
    forceStop();
    if (waiting) waiting->tryStart({.skipCheck = true, .skipApproach = true});
}

void MoveTowardsAbility::steer(MoveIntent& intent) {
    if (!m_target) return;
    const Vec3 toPoint = gap();
    const float left = toPoint.length();
    intent.direction = toPoint.normalized();
    // At 2.6 metres a second the slowing begins about 0.37 metres away; at 0.1 metres he does 0.7.
    intent.speed = math::min(speed, left * kClosingRate);
    intent.facing =
        left > kTurnInDistance ? toPoint : projectOnPlane(m_target->targetRotation().forward(), motor().up());
}

} // namespace onfoot
