#include "framework/onfoot/abilities/RideableAbility.h"

#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

/// The share of its pace that it keeps while turning about.
constexpr float kPaceInSharpTurn = 0.3f;

} // namespace

void RideableAbility::guide(Vec3 direction, bool runs) {
    m_direction = direction;
    m_runs = runs;
}

void RideableAbility::steer(MoveIntent& intent) {
    // An animal only goes the way it faces.
    const Vec3 forward = motor().rotation().forward();
    const float pace = math::max(dot(forward, m_direction.normalized()), kPaceInSharpTurn);
    intent = {forward * m_direction.length(), (m_runs ? runSpeed : walkSpeed) * pace, m_direction};
}

void RideableAbility::updateRotation() {
    motor().desiredTurn = rotateTowards(Quat(), motor().desiredTurn, turnSpeed * Time::delta());
}

} // namespace onfoot
