#include "framework/onfoot/abilities/JumpAbility.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/FallAbility.h"

namespace onfoot {
namespace {

/// A press just after running off an edge still jumps.
constexpr float kGraceSeconds = 0.12f;

} // namespace

JumpAbility::JumpAbility() {
    startMode = StartMode::OnPress;
    button = "Jump";
}

bool JumpAbility::canStart() {
    return motor().airTime() <= kGraceSeconds;
}

void JumpAbility::started() {
    const float speed = std::sqrt(2 * motor().gravity * height);
    m_riseSeconds = speed / motor().gravity;
    motor().launch(speed);
}

void JumpAbility::updateActive() {
    if (!motor().isGrounded() && activeTime() < m_riseSeconds) return;
    tryStop();
    // Handing over at once keeps the animator from showing a frame of standing.
    if (const Ref<FallAbility> fall = get<FallAbility>(); fall && !motor().isGrounded())
        fall->tryStart({.skipCheck = true});
}

} // namespace onfoot
