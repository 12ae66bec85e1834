/*
 * Swings a door between its starting angles and the open ones, one routine at a time.
 */
#include "game/kits/kqo/actions/KqoSimpleDoor.h"

namespace KqoTPS::InteractionSystem {

void KqoSimpleDoor::onStart() {
    // The pose at start counts as closed.
    closedEulerAngles = transform()->localEulerAngles();
}

float KqoSimpleDoor::Yaw() const {
    return transform()->localEulerAngles().y;
}

void KqoSimpleDoor::OpenDoor() {
    Swing(openEulerAngles);
}

void KqoSimpleDoor::CloseDoor() {
    Swing(closedEulerAngles);
}

void KqoSimpleDoor::Swing(Vec3 target) {
    // Two running routines would both write the rotation; the new one starts from wherever the
    // door stands.
    m_Swing.stop();
    m_Swing = startRoutine(RotateDoor(target));
}

Routine KqoSimpleDoor::RotateDoor(Vec3 target) {
    const Quat start = transform()->localRotation();
    const Quat end = Quat::euler(target);
    float elapsed = 0;
    while (elapsed < rotationDuration) {
        elapsed += Time::delta();
        const float s = math::clamp01(elapsed / rotationDuration);
        // Eases in and out: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the way.
        transform()->setLocalRotation(lerp(start, end, s * s * (3 - 2 * s)));
        co_await nextFrame();
    }
    // A duration of 0 skips the loop and lands here at once.
    transform()->setLocalRotation(end);
    m_Swing = nullptr;
}

} // namespace KqoTPS::InteractionSystem
