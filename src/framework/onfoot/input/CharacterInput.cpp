/*
 * Adds up each frame's camera turn from mouse or manual look and stick, and locks the pointer on
 * request.
 */
#include "framework/onfoot/input/CharacterInput.h"

#include "engine/input/Mouse.h"

namespace onfoot {
namespace {

constexpr float kDegreesPerMouseUnit = 1.8f;
constexpr Vec2 kStickDegreesPerSecond(160, 100);
constexpr float kSmoothingRate = 30;

} // namespace

Vec2 CharacterInput::takeLook() {
    // Emptied in `Smoothed` mode too, so old degrees do not burst out after a switch to `Manual`.
    Vec2 degrees = std::exchange(m_pendingLook, {});
    if (lookMode == LookMode::Smoothed) {
        const Vec2 mouse = Vec2(axis("Mouse X"), axis("Mouse Y")) * kDegreesPerMouseUnit;
        degrees = m_smoothedLook = lerp(m_smoothedLook, mouse, 1 - std::exp(-kSmoothingRate * Time::delta()));
    }
    // The stick gives a rate, hence the frame time; manual look is already an amount.
    degrees += Vec2(axis("Look X"), axis("Look Y")) * kStickDegreesPerSecond * Time::delta();
    return degrees * (lookSensitivity / kStandardSensitivity);
}

void CharacterInput::setLocksPointer(bool locks) {
    m_locksPointer = locks;
    onFocus(Loop::hasFocus());
}

void CharacterInput::onFocus(bool focused) {
    if (!focused || !m_locksPointer) return;
    Mouse::setLocked(true);
    Mouse::setVisible(false);
}

} // namespace onfoot
