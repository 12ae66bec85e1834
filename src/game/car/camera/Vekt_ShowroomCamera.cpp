/*
 * Circles the target: dragging and automatic turning change orbitX and orbitY, and the late update
 * turns these into a pose at the set distance, facing the target. Without a target it warns and
 * disables itself, so the warning does not repeat every frame.
 */
#include "game/car/camera/Vekt_ShowroomCamera.h"

#include "engine/ui/PointerEvent.h"
#include "game/car/input/Vekt_InputManager.h"

void Vekt_ShowroomCamera::OnDrag(const PointerEvent& drag) {
    orbitX += drag.movement.x * dragSpeed * 0.02f;
    orbitY -= drag.movement.y * dragSpeed * 0.02f;
}

float Vekt_ShowroomCamera::ClampAngle(float angle, float minimum, float maximum) {
    // At most one turn is taken off: 380 becomes 20 before the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return math::clamp(angle, minimum, maximum);
}

void Vekt_ShowroomCamera::onUpdate() {
    // A showroom has no driven car to bring the input manager into being.
    Vekt_InputManager::Instance();
}

void Vekt_ShowroomCamera::onLateUpdate() {
    if (!target) {
        Log::warning("Camera target not found!");
        return setEnabled(false);
    }
    if (orbitingNow) orbitX += Time::unscaledDelta() * orbitSpeed;
    orbitY = ClampAngle(orbitY, minY, maxY);
    const Quat rotation = Quat::euler(orbitY, orbitX, 0);
    const Vec3 position = target->position() + rotation * Vec3{0, 0, -distance};
    // At 0.02 s a frame the share is 0.2, so a fifth of the gap closes.
    const float share = smooth ? Time::unscaledDelta() * 10 : 1;
    transform()->setPose(lerp(transform()->position(), position, share),
                         slerp(transform()->rotation(), rotation, share));
}
