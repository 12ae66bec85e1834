/*
 * Works out where a body may go, without moving anything itself: callers pass in the feet and get
 * new feet or a ground back. `slide` and `pushedOut` use the floating capsule from `bodyAt`, while
 * `findGround` drops a thinner sphere through the gap beneath it. Sweeps and overlaps share one
 * filter, `isObstacle`, so the owner's colliders and the ignored ones count nowhere.
 */
#include "framework/onfoot/CapsuleMover.h"

#include "engine/physics/Collider.h"

namespace onfoot {
namespace {

/// Kept between the body and obstacles, so that the next sweep does not start inside them.
constexpr float kSkin = 0.015f;
constexpr float kShortestMove = 1e-5f;
constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 3;
constexpr int kMaxHits = 12;
constexpr float kGroundProbeRadius = 0.18f;
constexpr float kThinProbe = 0.002f;
/// The probe's own normal is slanted on the edge of a step, so the surface is looked at this far behind the edge.
constexpr float kBehindEdge = 0.03f;

} // namespace

Probe CapsuleMover::bodyAt(Vec3 feet) const {
    // With the defaults the sphere centres are 0.7 and 1.55 above the feet, so the capsule spans
    // 0.4 to 1.85. Below a height of 1 the two centres coincide and the body stays a ball whose
    // top is at 1.
    const float lowest = stepHeight + radius;
    return Probe::capsule(feet + up * lowest, feet + up * math::max(height - radius, lowest), radius);
}

bool CapsuleMover::isObstacle(const Ref<Collider>& collider) const {
    return !collider->transform()->isChildOf(owner) && std::ranges::find(ignored, collider) == ignored.end();
}

std::optional<RayHit> CapsuleMover::sweep(const Probe& probe, Vec3 direction, float distance) const {
    std::array<RayHit, kMaxHits> hits;
    const int count = Physics::sweepAll(probe, direction, hits, distance, solidLayers, Triggers::Ignore);
    for (const RayHit& hit : std::span(hits).first(count)) {
        const bool startedInside = hit.distance == 0 && hit.point == Vec3::zero();
        // Surfaces that the probe moves along or away from do not stop it. Returning the first
        // match relies on the hits being ordered nearest first.
        if (!startedInside && dot(hit.normal, direction) < 0 && isObstacle(hit.collider)) return hit;
    }
    return std::nullopt;
}

Vec3 CapsuleMover::slide(Vec3 feet, Vec3 motion, bool staysLevel) const {
    const Vec3 wanted = motion;
    Vec3 previousNormal;
    for (int slides = 0; slides < kMaxSlides && motion.length() > kShortestMove; ++slides) {
        const float distance = motion.length();
        const Vec3 direction = motion / distance;
        // Looks a skin further than the move, so that the body also stops short of a wall just
        // beyond its end.
        const std::optional<RayHit> hit = sweep(bodyAt(feet), direction, distance + kSkin);
        if (!hit) return feet + motion;

        // A hit at 0.5 allows 0.485. One nearer than the skin allows 0 rather than a step
        // backwards.
        const float travelled = math::clamp(hit->distance - kSkin, 0, distance);
        feet += direction * travelled;
        const Vec3 normal = staysLevel ? projectOnPlane(hit->normal, up).normalized() : hit->normal;
        motion = projectOnPlane(direction * (distance - travelled), normal);
        // Sliding off one wall into the one before would jitter; the only way on is along their crease.
        if (dot(motion, previousNormal) < 0) motion = project(motion, cross(normal, previousNormal));
        // What is left would lead back against the wanted motion, as in a tight corner, so he
        // stops here.
        if (dot(motion, wanted) <= 0) break;
        previousNormal = normal;
    }
    return feet;
}

Vec3 CapsuleMover::pushedOut(Vec3 feet) const {
    for (int push = 0; push < kMaxPushes; ++push) {
        Probe padded = bodyAt(feet);
        // Only half the skin, so a body that `slide` left a full skin from a wall does not count
        // as touching it.
        padded.radius += kSkin / 2;
        std::array<Ref<Collider>, kMaxHits> touching;
        const int count = Physics::overlap(padded, touching, solidLayers, Triggers::Ignore);
        Penetration deepest;
        for (const Ref<Collider>& collider : std::span(touching).first(count)) {
            if (!isObstacle(collider)) continue;
            const std::optional<Penetration> found = Physics::penetration(padded, *collider);
            // Only the deepest overlap is resolved in each push, because leaving it may also end
            // or change the others. The next round measures again from the new place.
            if (found && found->depth > deepest.depth) deepest = *found;
        }
        if (deepest.depth <= kShortestMove) break;
        feet += deepest.direction * deepest.depth;
    }
    return feet;
}

Vec3 CapsuleMover::surfaceNormal(const RayHit& hit, Vec3 feet) const {
    constexpr float kRayLift = 0.15f;
    const Vec3 inwards = projectOnPlane(hit.point - feet, up).normalized() * kBehindEdge;
    const std::optional<RayHit> surface =
        hit.collider->raycast({hit.point + inwards + up * kRayLift, -up}, 2 * kRayLift);
    // The second look counts only when it finds flatter ground; otherwise the probe's own normal
    // stands.
    return surface && dot(surface->normal, up) > dot(hit.normal, up) ? surface->normal : hit.normal;
}

std::optional<Ground> CapsuleMover::findGround(Vec3 feet, float reach) const {
    // The probe starts inside the body, where nothing else can be.
    const float lift = stepHeight + radius;
    // How far the sphere falls until its bottom is level with the feet: 0.7 - 0.18 = 0.52 with the
    // defaults. A hit at 0.32 is therefore a stair 0.2 above them, a drop of -0.2.
    const float toFeet = lift - kGroundProbeRadius;
    const std::optional<RayHit> hit = sweep(Probe::sphere(feet + up * lift, kGroundProbeRadius), -up, toFeet + reach);
    if (!hit) return std::nullopt;

    Ground ground{.drop = hit->distance - toFeet, .normal = surfaceNormal(*hit, feet), .collider = hit->collider};
    ground.walkable = angle(ground.normal, up) <= steepestSlope;
    // On a slope the round probe touches uphill of the feet, and would leave them in the air.
    if (const float hover = kGroundProbeRadius * (1 / dot(ground.normal, up) - 1);
        ground.walkable && hover > kThinProbe) {
        // On a 45 degree slope the hover is 0.18 * (1.414 - 1), about 0.075. This probe falls
        // along the line of the feet, from 0.18 above the level found so far.
        const std::optional<RayHit> below = sweep(
            Probe::sphere(feet - up * (ground.drop - kGroundProbeRadius), kThinProbe), -up, kGroundProbeRadius + hover);
        // A distance of 0.25 adds 0.25 + 0.002 - 0.18 = 0.072. With nothing below, the computed
        // hover is used instead.
        ground.drop += below ? math::max(below->distance + kThinProbe - kGroundProbeRadius, 0) : hover;
    }
    return ground;
}

bool CapsuleMover::hasHeadroom(Vec3 feet, float wantedHeight) const {
    // Shrinking always fits. To grow, the head's sphere is swept up by the difference, a skin
    // thinner so that walls beside him do not count.
    return wantedHeight <= height || !sweep(Probe::sphere(bodyAt(feet).end, radius - kSkin), up, wantedHeight - height);
}

} // namespace onfoot
