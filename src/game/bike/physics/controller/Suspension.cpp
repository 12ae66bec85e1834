// Gravity, and the one spring that carries the bike on its two wheel rays.

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

// Below this the wheels barely touch, and the damper stays out.
constexpr float kDampedFromCompression = 0.05f;
constexpr float kShortestMeanRay = 0.05f;
constexpr float kSnapVelocityLoss = 0.8f;
// Compared with a squared length, under which a cross product has no usable direction.
constexpr float kShortestAxisSquared = 0.000001f;

float Compression(bool grounded, const RayHit& hit, float rayLength) {
    // 0 with the hit at the ray's end, 1 with it at the start: a ray of 0.8 that hits at 0.6 gives
    // 0.25. Without contact the hit is not read.
    return grounded ? math::clamp01((rayLength - hit.distance) / rayLength) : 0;
}

} // namespace

void BrivoBikeController::AddGravity() {
    Push(Vec3::down() * bikeSettings.gravity);
}

void BrivoBikeController::calculateSuspensionParams() {
    compression_f = Compression(frontWheelIsGrounded, frontWheelHit, maxFrontRaycastDistance);
    compression_r = Compression(rearWheelIsGrounded, rearWheelHit, maxRearRaycastDistance);
    // The mean of both wheels, so one wheel alone never brings more than half the spring force.
    compression_Total = math::clamp01((compression_f + compression_r) / 2);

    const float frontUpright = math::cosDeg(bikeGeometry.FrontWheelAngle);
    const float rearUpright = math::cosDeg(bikeGeometry.RearWheelAngle);
    // The cosines turn lengths along the tilted rays into heights. With upright rays of 0.8, both
    // compressed to 0.9, and a MaxCompression of 0.8, snapDistance is 0.08. It is positive only
    // when bottomed out, the one case in which SnapOutOfGround uses it.
    compressionForSnap = (compression_f * frontUpright + compression_r * rearUpright) / 2;
    const float meanHeight = (frontUpright * maxFrontRaycastDistance + rearUpright * maxRearRaycastDistance) / 2;
    snapDistance = meanHeight * (compressionForSnap - bikeSuspension.MaxCompression);
}

/// The ground's normal within the bike's vertical plane, so that a camber does not push it sideways.
Vec3 BrivoBikeController::SuspensionAxis() const {
    const BikeReferences& parts = bikeReferences;
    Vec3 normal = Vec3::up();
    // With only the front wheel down the world's up remains.
    if (rearWheelIsGrounded) normal = frontWheelIsGrounded ? groundNormal : groundNormal_rear;

    const Vec3 mountLine = (parts.FrontWheelParent->position() - parts.RearWheelParent->position()).normalized();
    const Vec3 up = (Vec3::up() * dot(parts.Rotator->up(), transform()->up())).normalized();
    const Vec3 lateral = cross(mountLine, up);
    // With the bike pointing straight up or down, the mount line is parallel to up and the cross
    // product vanishes.
    const bool degenerate = lateral.lengthSquared() < kShortestAxisSquared;
    return projectOnPlane(normal, degenerate ? parts.Rotator->right() : lateral.normalized()).normalized();
}

void BrivoBikeController::AddSuspension() {
    if (!bikeIsGrounded) return;
    const BikeSuspension& suspension = bikeSuspension;
    const Vec3 axis = SuspensionAxis();

    float force = suspension.SpringForce * compression_Total * (1 - suspension.groundStickFactor);
    if (suspension.afundarExtra > 0) {
        const float meanRay = math::max((maxFrontRaycastDistance + maxRearRaycastDistance) / 2, kShortestMeanRay);
        // Weakens the spring by the force of afundarExtra metres of travel: 0.04 on a mean ray of
        // 0.8 takes off 5% of SpringForce. The floor at 0 keeps the spring from pulling down.
        force = math::max(0, force - suspension.SpringForce * suspension.afundarExtra / meanRay);
    }
    if (compression_Total >= kDampedFromCompression) {
        const float rising = dot(axis, bikeReferences.BikeRb->velocity());
        // The limit is the acceleration that ends the motion in one step. A stronger damper would
        // reverse it and make the bike shake.
        force -= ClampAbs(rising * suspension.DamperForce, math::abs(rising) / Time::delta());
    }

    SnapOutOfGround();
    Push(axis * (force * math::cosDeg(bikeReferences.LeanTransform->localEulerAngles().z)));
}

/// Once each time that the suspension bottoms out.
void BrivoBikeController::SnapOutOfGround() {
    const bool bottomed = compressionForSnap > bikeSuspension.MaxCompression;
    if (bottomed && !bikeSnappedToGround) {
        RigidBody& body = *bikeReferences.BikeRb;
        body.moveTo(body.position() + projectedBikeUp * snapDistance);
        reduceSurfaceNormalDownVelocity(kSnapVelocityLoss);
    }
    // The latch opens only once the compression is back within the limit; without it the body
    // would be moved again in every step spent bottomed out.
    bikeSnappedToGround = bottomed;
}

void BrivoBikeController::reduceSurfaceNormalDownVelocity(float factor) {
    RigidBody& body = *bikeReferences.BikeRb;
    body.setVelocity(body.velocity() - project(body.velocity(), projectedBikeUp) * factor);
}

} // namespace Brivo_Pro
