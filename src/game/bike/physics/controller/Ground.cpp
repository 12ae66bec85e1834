// Finding the ground under the wheels, and turning the body frame to it.

#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"

namespace Brivo_Pro {
namespace {

// Casts a ray down each wheel mount, sets the wheel on what it strikes, and turns the two contacts
// into a pair of forward and up axes that the body frame eases toward. PlaceWheelOnGround yields a
// wheel's grounded flag, normal and position, which calculateSurfaceParams then combines, so both
// wheels must be placed first. On one wheel, FollowWheelieSlope replaces the axes found from the
// wheel line. AlignRotator turns the frame by whichever axes it is given, and that frame in turn
// steers the next projections.
constexpr float kWheelDropRate = 20;
constexpr float kAnyFaceIsGround = 89.9f;
/// The cosine from which a wheel's ray points down enough to be cast again along the body's own axis.
constexpr float kRetryFromCosine = 0.3f;
constexpr float kWheelieSlopeRate = 8;
// A wheelie follows slopes between these two angles.
constexpr float kGentlestSlope = 2;
constexpr float kSteepestSlope = 60;
constexpr float kBottomedAlignRate = 50;
constexpr float kShortestAxisSquared = 0.000001f;

Vec3 RotateVector(Vec3 vector, float degrees, Vec3 axis) {
    return Quat::angleAxis(degrees, axis) * vector;
}

} // namespace

// The ray starts one radius above the mount, so the ground lies at radius - hit.distance on the
// mount's axis and the wheel's centre radius / cos(wheelAngle) above that. With radius 0.3, angle
// 0 and distance 0.5, the wheel sits at 0.1. Read `hit` only when `grounded` is true: a refused
// steep face stays in it.
void BrivoBikeController::PlaceWheelOnGround(const Transform& mount, Transform& wheel, float radius, float wheelAngle,
                                             float rayLength, RayHit& hit, bool& grounded, Vec3& normal,
                                             bool steepFaceFallback, Physics::NearbyStatics& nearby) {
    const Vec3 origin = mount.position() + mount.up() * radius;
    const Vec3 direction = -mount.up();
    grounded = NaoEChaoDaMoto::RaioDeChao(origin, direction, hit, rayLength, bikeSettings.drivableLayerMask, nearby) &&
               (!steepFaceFallback || SteepFaceFallback(origin, direction, rayLength, hit));
    normal = grounded ? hit.normal : Vec3::up();
    if (grounded)
        wheel.setLocalPosition({0, radius / math::cosDeg(wheelAngle) + radius - hit.distance, 0});
    else
        wheel.setLocalPosition(lerp(wheel.localPosition(), Vec3::zero(), kWheelDropRate * Time::delta()));
}

/// A ray that strikes a wall, such as a kerb's face, tries again straight down, and reports on its own scale.
bool BrivoBikeController::SteepFaceFallback(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const {
    const float steepest = bikeSuspension.maxGroundNormalAngle;
    const auto isGround = [steepest](const RayHit& face) { return angle(face.normal, Vec3::up()) <= steepest; };
    if (steepest >= kAnyFaceIsGround || isGround(hit)) return true;

    const Vec3 down = -bikeReferences.Rotator->up();
    const float cosine = dot(direction, down);
    // The cosine divides the distance below, so a ray nearly square to the body's down axis is
    // refused before it can blow that up.
    if (cosine < kRetryFromCosine) return false;
    RayHit below;
    if (!NaoEChaoDaMoto::RaioDeChao(origin, down, below, cosine * maxDistance, bikeSettings.drivableLayerMask))
        return false;
    // Stretched back to the mount's slanted axis, along which PlaceWheelOnGround measures. With a
    // cosine of 0.8, a hit at 0.4 counts as 0.5.
    below.distance /= cosine;
    if (!isGround(below) || below.distance > maxDistance) return false;
    hit = below;
    return true;
}

void BrivoBikeController::calculateSurfaceParams() {
    const BikeReferences& parts = bikeReferences;
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = (groundNormal_front + groundNormal_rear).normalized();
    else if (frontWheelIsGrounded)
        groundNormal = groundNormal_front;
    else
        groundNormal = rearWheelIsGrounded ? groundNormal_rear : Vec3::up();

    if (bikeIsGrounded) {
        const Vec3 right = parts.Rotator->right();
        const Vec3 wheelLine = (parts.FrontWheel->position() - parts.RearWheel->position()).normalized();
        projectedBikeForward = projectOnPlane(wheelLine, right).normalized();
        // Projecting along the level right axis drops the road's sideways tilt, so a cambered road
        // doesn't roll the frame; the second projection squares the result to the forward axis.
        const Vec3 upFromTheSide = projectOnPlane(groundNormal, right.flat().normalized()).normalized();
        projectedBikeUp = projectOnPlane(upFromTheSide, projectedBikeForward).normalized();
    } else {
        projectedBikeForward = projectOnPlane(parts.Rotator->forward(), groundNormal).normalized();
        projectedBikeUp = groundNormal;
    }

    // This must follow the block above, whose axes a wheelie overwrites. Outside one, the normal
    // is copied unfiltered, so the next wheelie starts its smoothing from the current slope.
    if (rearWheelIsGrounded) {
        if (isDoingWheelie && !EmPulinho)
            FollowWheelieSlope();
        else
            wheelieSlopeNormal = groundNormal_rear;
    }

    // Raised only when the state flips, and after the normals and axes are up to date for the
    // handlers.
    if (bikeIsGrounded != wasGrounded) (bikeIsGrounded ? bikeEvents.OnGrounded : bikeEvents.OnTakeOff).raise();
    wasGrounded = bikeIsGrounded;
}

/// With the front up the line between the wheels says nothing of the road, so the axes come from under the rear.
void BrivoBikeController::FollowWheelieSlope() {
    constexpr float kShortestHeadingSquared = 0.5f;
    constexpr float kShortestNormalSquared = 0.0001f;
    constexpr float kLeastAhead = 0.3f;

    wheelieSlopeNormal = slerp(wheelieSlopeNormal, groundNormal_rear, LagShare(kWheelieSlopeRate, Time::delta()));
    const Vec3 heading = bikeReferences.Rotator->forward().flat().normalized();
    // Level axes are set first, so that each early return below leaves a valid pair behind.
    projectedBikeForward = heading;
    projectedBikeUp = Vec3::up();
    if (!bikeWheelie.followSlope || heading.lengthSquared() <= kShortestHeadingSquared) return;

    const Vec3 right = cross(Vec3::up(), heading).normalized();
    // Only the pitch of the slope is kept: a road that tilts purely sideways gives a slope of 0
    // here and leaves the axes level.
    const Vec3 normal = projectOnPlane(wheelieSlopeNormal, right);
    if (normal.lengthSquared() <= kShortestNormalSquared) return;
    const float slope = angle(normal, Vec3::up());
    if (slope <= kGentlestSlope || slope >= kSteepestSlope) return;
    const Vec3 alongSlope = cross(right, normal.normalized()).normalized();
    if (dot(alongSlope, heading) <= kLeastAhead) return;
    projectedBikeForward = alongSlope;
    projectedBikeUp = projectOnPlane(Vec3::up(), alongSlope).normalized();
}

void BrivoBikeController::AlignRotator(Transform& rotator, Vec3 projectedForward, Vec3 projectedUp) {
    const Vec3 forward = RotateVector(projectedForward, projectedForwardOffsetAngle, -rotator.right());
    // A zero axis, or a forward parallel to the up, gives no rotation to look along, so the frame
    // keeps its last one.
    for (const Vec3 axis : {forward, projectedUp, cross(projectedUp, forward)}) {
        if (axis.lengthSquared() < kShortestAxisSquared) return;
    }
    float rate = bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // Past full compression this replaces either rate. A step of 0.02 s then takes a share of 1,
    // which is the whole turn at once.
    if (compression_Total > bikeSuspension.MaxCompression) rate = kBottomedAlignRate;
    rotator.setRotation(slerp(rotator.rotation(), Quat::look(forward, projectedUp), rate * Time::delta()));
}

} // namespace Brivo_Pro
