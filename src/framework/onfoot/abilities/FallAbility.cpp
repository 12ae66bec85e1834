#include "framework/onfoot/abilities/FallAbility.h"

#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

/// A hop off a low wall is over too soon to show.
constexpr float kShortestFall = 0.2f;

} // namespace

bool FallAbility::canStart() {
    return motor().usesGravity && motor().airTime() > kShortestFall;
}

void FallAbility::updateActive() {
    if (motor().isGrounded() || !motor().usesGravity) tryStop();
}

} // namespace onfoot
