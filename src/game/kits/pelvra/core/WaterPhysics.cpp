/*
 * Floats a body on water. Each physics step casts a ray down from above the object, takes the
 * height of the water object it meets, and pushes the body up at the buoyancy point against
 * gravity. Without a body or a hit no force is applied.
 */
#include "game/kits/pelvra/core/WaterPhysics.h"

namespace Pelvra::Core::Helpers {

void WaterPhysics::onStart() {
    rb = object()->get<RigidBody>();
    if (!rb) Log::warning("WaterPhysics: no RigidBody on {}, it does not float", object()->name());
}

void WaterPhysics::onPhysicsStep() {
    const Ref<Transform> self = transform();
    startPosition = self->position() + Vec3::up() * HeightFromGroundRaycast;
    debugLine.reset();
    if (debug)
        debugLine =
            GuideLine{startPosition, startPosition + Vec3::down() * (HeightFromGroundRaycast + RaycastDownDistance),
                      Color(1, 0, 0, 1)};
    anchorPoint = self->position() + self->rotation() * buoyancyCentreOffset;
    const std::optional<RayHit> hit =
        Physics::raycast(startPosition, Vec3::down(), HeightFromGroundRaycast + RaycastDownDistance, waterLayer);
    hasDetectableHit = hit.has_value();
    if (!hit || !hit->collider) return;
    detectableHit = *hit;
    // The water's level is its object's origin, not where the ray met it.
    const float level = hit->collider->transform()->position().y;
    // With floatHeight 2, a point 1 above the level gives 0.5, at the level 1, and 1 below it 1.5.
    float k = 1 - (anchorPoint.y - level) / floatHeight;
    if (k <= 0 || !rb || !std::isfinite(k)) return;
    // Damping follows the cut-off, so a fast rise can turn the lift into a downward push.
    k -= rb->velocity().y * bounceDamp;
    rb->addForceAt(-Physics::gravity() * k, anchorPoint);
}

} // namespace Pelvra::Core::Helpers
