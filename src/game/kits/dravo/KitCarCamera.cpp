/*
 * Eases the camera each frame towards a point behind and above the target, using only its level
 * heading so that pitch and roll do not swing the view.
 */
#include "game/kits/dravo/KitCarCamera.h"

namespace Dravo {

void KitCarCamera::onLateUpdate() {
    if (!target) return;
    const Vec3 car = target->position();
    Vec3 back = projectOnPlane(target->forward(), Vec3::up()).normalized();
    if (back.lengthSquared() == 0) back = Vec3::forward();
    const Vec3 wanted = car - back * distance + Vec3(0, height, 0);
    // Clamped so that a long frame lands on the wanted place instead of overshooting it.
    const float share = math::clamp01(follow * Time::delta());
    const Vec3 place = lerp(transform()->position(), wanted, share);
    const Vec3 look = car + back * 3 + Vec3(0, 0.6f, 0) - place;
    transform()->setPose(place, look.lengthSquared() > 1e-6f ? Quat::look(look) : transform()->rotation());
}

} // namespace Dravo
