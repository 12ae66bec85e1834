/*
 * Applies a point gravity around the object's position every frame by handing its settings to
 * KqoGravity, then passes the colliders found to the character alignment. The static overloads run
 * only the first of these two steps, around a centre given by the caller.
 */
#include "game/kits/kqo/fx/GravitySphere.h"

#include "game/kits/kqo/fx/KqoGravity.h"

namespace KqoTPS::GravitySwitchSystem {

void GravitySphere::Change(Vec3 centre, float radious, float gravityForce, bool alignRigidBodies,
                           float distanceToStopAligning, float alignForce) {
    // A scratch buffer: this overload drops both the colliders and their count.
    std::array<Ref<Collider>, kMaxColliders> found;
    Change(centre, found, radious, gravityForce, alignRigidBodies, distanceToStopAligning, alignForce);
}

int GravitySphere::Change(Vec3 centre, std::span<Ref<Collider>> colliders, float radious, float gravityForce,
                          bool alignRigidBodies, float distanceToStopAligning, float alignForce) {
    return KqoGravity::SimulateGravityPoint(centre, colliders, radious, gravityForce, alignRigidBodies,
                                            distanceToStopAligning, alignForce);
}

void GravitySphere::onUpdate() {
    const Vec3 centre = transform()->position();
    std::array<Ref<Collider>, kMaxColliders>& found = m_Found;
    const int count = KqoGravity::SimulateGravityPoint(centre, found, Radious, Force, AlignRigidbodies,
                                                       DistanceToStopAligning, AlignForce);
    // Only the first count slots belong to this frame; the buffer is a member, so later slots may
    // hold colliders from earlier frames.
    KqoGravity::AlignKqoTPSCharacterUpOrientation(centre, std::span<const Ref<Collider>>(found.data(), count),
                                                  DistanceToStopAligning);
}

} // namespace KqoTPS::GravitySwitchSystem
