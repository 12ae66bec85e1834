/*
 * Swaps the body's height on starting and puts back the remembered one on stopping, with canStop
 * testing the headroom for it.
 */
#include "framework/onfoot/abilities/CrouchAbility.h"

#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {

CrouchAbility::CrouchAbility() {
    startMode = StartMode::OnPress;
    stopMode = StopMode::OnPress;
    button = "Crouch";
}

bool CrouchAbility::canStart() {
    return motor().isGrounded();
}

// Holds off a jump only while something overhead keeps him from standing up.
bool CrouchAbility::blocks(const Ability& other) const {
    return other.priority() == ability_priority::kJump && !canStop();
}

void CrouchAbility::started() {
    m_standingHeight = motor().mover.height;
    motor().setHeight(height);
}

bool CrouchAbility::canStop() const {
    return motor().mover.hasHeadroom(motor().position(), m_standingHeight);
}

void CrouchAbility::stopped() {
    motor().setHeight(m_standingHeight);
}

} // namespace onfoot
