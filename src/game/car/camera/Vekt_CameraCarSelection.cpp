/*
 * Turns the target's own forward vector by a growing angle and adds world-up height, so the circle
 * follows a target that turns.
 */
#include "game/car/camera/Vekt_CameraCarSelection.h"

void Vekt_CameraCarSelection::onLateUpdate() {
    if (!target) return;
    orbitAngle = math::repeat(orbitAngle + orbitSpeed * Time::unscaledDelta(), 360.0f);
    const Vec3 centre = target->position();
    const Vec3 eye = centre + Quat::euler(0, orbitAngle, 0) * (target->forward() * distance) + Vec3::up() * height;
    transform()->setPose(eye, Quat::look(centre + Vec3::up() * lookHeight - eye));
}
