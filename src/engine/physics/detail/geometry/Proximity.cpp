#include "engine/physics/detail/geometry/Proximity.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics {
namespace {

/// Cores closer than this give no usable direction.
constexpr btScalar kTouchingCores = 1e-7;
constexpr btScalar kNudge = 1e-4;
constexpr btScalar kSweepTolerance = 2e-5;
constexpr int kMaxSweepSteps = 32;
constexpr btScalar kGrazing = 1e-6;
/// How far a moving shape must pass beside an obstacle for a sweep to be sure it misses, well beyond the tolerance.
constexpr btScalar kSureMiss = 1e-3;
/// How deep a point must lie inside both shapes for them to overlap whatever the distance search's rounding.
constexpr btScalar kSureOverlap = 1e-3;

/// Shows the core of one of our shapes to Bullet's distance algorithms.
class Core final : public btConvexInternalShape {
public:
    explicit Core(const ConvexShape& shape) : m_shape(shape) { m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE; }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        return m_shape.farthestOfCore(direction);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) vertices[i] = m_shape.farthestOfCore(directions[i]);
    }
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override {
        const btMatrix3x3 tensor = m_shape.unitInertia();
        inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]) * mass;
    }
    const char* getName() const override { return "Core"; }

private:
    const ConvexShape& m_shape;
};

btVector3 awayFrom(const ConvexShape& obstacle, const ConvexShape& shape) {
    if (obstacle.isTriangle()) return obstacle.triangleNormal();
    const btVector3 offset = shape.centre() - obstacle.centre();
    return offset.fuzzyZero() ? btVector3(0, 1, 0) : offset.normalized();
}

Proximity withRadii(const ConvexShape& shape, const ConvexShape& obstacle, const Proximity& cores) {
    return {cores.separation - shape.radius() - obstacle.radius(), cores.normal,
            cores.point + cores.normal * obstacle.radius()};
}

/// Empty when the cores touch or cross.
std::optional<Proximity> coresApart(const ConvexShape& shape, const ConvexShape& obstacle) {
    const Core first(shape);
    const Core second(obstacle);
    const btTransform& here = btTransform::getIdentity();
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&first, here, &second, here, awayFrom(obstacle, shape), result)) return {};

    const btVector3 gap = result.witnesses[0] - result.witnesses[1];
    const btScalar distance = gap.length();
    if (distance < kTouchingCores) return {};
    return withRadii(shape, obstacle, {distance, gap / distance, result.witnesses[1]});
}

std::optional<Proximity> coresCrossing(const ConvexShape& shape, const ConvexShape& obstacle) {
    const Core first(shape);
    const Core second(obstacle);
    const btTransform& here = btTransform::getIdentity();
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Penetration(&first, here, &second, here, awayFrom(obstacle, shape), result, false)) return {};
    if (!(result.distance < -kTouchingCores)) return {};
    return withRadii(shape, obstacle, {result.distance, result.normal, result.witnesses[1]});
}

/// Cores that only just touch have neither a gap nor a depth, so they are measured from a little further out.
Proximity coresTouching(const ConvexShape& shape, const ConvexShape& obstacle) {
    const btVector3 away = awayFrom(obstacle, shape);
    std::optional<Proximity> nudged = coresApart(shape.moved(away * kNudge), obstacle);
    if (!nudged) return withRadii(shape, obstacle, {0, away, shape.farthestOfCore(-away)});
    nudged->separation -= kNudge * away.dot(nudged->normal);
    return *nudged;
}

/// The gap between a shape and the plane of a triangle.
btScalar heightAbove(const ConvexShape& triangle, const ConvexShape& shape) {
    const btVector3& normal = triangle.triangleNormal();
    return -shape.reachAlong(-normal) - triangle.reachAlong(normal);
}

/// Rules out most triangles of a mesh without a distance search.
bool planeSeparates(const ConvexShape& triangle, const ConvexShape& shape, btScalar margin) {
    const btVector3& normal = triangle.triangleNormal();
    return normal.isZero() || heightAbove(triangle, shape) > margin ||
           shape.reachAlong(normal) < triangle.reachAlong(normal) - margin;
}

/// Whether the path of a shape moving along `direction` keeps clear of an obstacle on some side, seen across the
/// motion, where the shape's reach does not change as it moves: then no distance search can find it there.
bool passesBeside(const ConvexShape& shape, const btVector3& direction, const ConvexShape& obstacle) {
    const auto apartAlong = [&](btVector3 axis) {
        axis -= direction * direction.dot(axis);
        const btScalar length = axis.length();
        if (length < kTouchingCores) return false;
        axis /= length;
        return obstacle.reachAlong(-axis) + shape.reachAlong(axis) < -kSureMiss ||
               obstacle.reachAlong(axis) + shape.reachAlong(-axis) < -kSureMiss;
    };
    return apartAlong(obstacle.centre() - shape.centre()) ||
           (obstacle.isTriangle() && apartAlong(obstacle.triangleNormal()));
}

/// Whether a point of one lies deep inside the other, as when a box stands in the ground or a ball holds a piece's
/// middle: the distance search would find them overlapping too, and costs some thirty times as much.
bool surelyOverlap(const ConvexShape& shape, const ConvexShape& obstacle) {
    if (shape.isTriangle()) return false;
    if (obstacle.isTriangle()) return shape.holdsDeep(obstacle.nearestOfTriangle(shape.centre()), kSureOverlap);
    return shape.holdsDeep(obstacle.centre(), kSureOverlap) || obstacle.holdsDeep(shape.centre(), kSureOverlap);
}

/// Whether the shape lies beyond the obstacle along a unit axis by more than `gap`.
bool liesBeyond(const ConvexShape& shape, const ConvexShape& obstacle, const btVector3& axis, btScalar gap) {
    return -shape.reachAlong(-axis) - obstacle.reachAlong(axis) > gap;
}

/// Whether the two lie more than `gap` apart by more than any rounding of the distance search, seen along the line
/// between their centres or, for a triangle, across one of its edges, as a box beside the top of a kerb does.
bool surelyApart(const ConvexShape& shape, const ConvexShape& obstacle, btScalar gap) {
    gap += kSureMiss;
    const btVector3 between = shape.centre() - obstacle.centre();
    if (!between.fuzzyZero() && liesBeyond(shape, obstacle, between.normalized(), gap)) return true;
    if (!obstacle.isTriangle()) return false;
    const btVector3& normal = obstacle.triangleNormal();
    for (int i = 0; i < 3; ++i) {
        const btVector3& from = obstacle.triangleCorner(i);
        const btVector3 out = (obstacle.triangleCorner((i + 1) % 3) - from).cross(normal).normalized();
        if (liesBeyond(shape, obstacle, out, gap)) return true;
    }
    return false;
}

} // namespace

std::optional<Proximity> proximity(const ConvexShape& shape, const ConvexShape& obstacle, btScalar margin) {
    if (obstacle.isTriangle()) {
        if (planeSeparates(obstacle, shape, margin)) return {};
        const btVector3& normal = obstacle.triangleNormal();
        const btVector3 lowest = shape.farthestOfCore(-normal);
        const btScalar height = heightAbove(obstacle, shape);
        if (height > -shape.innerRadius() && obstacle.triangleCovers(lowest))
            return Proximity{height, normal, lowest - normal * (height + shape.radius())};
    }

    if (surelyApart(shape, obstacle, margin)) return {};
    std::optional<Proximity> result = coresApart(shape, obstacle);
    if (!result) result = coresCrossing(shape, obstacle);
    if (!result) result = coresTouching(shape, obstacle);
    if (result->separation > margin) return {};
    return result;
}

bool overlaps(const ConvexShape& shape, const ConvexShape& obstacle) {
    if (obstacle.isTriangle() && planeSeparates(obstacle, shape, 0)) return false;
    if (surelyOverlap(shape, obstacle)) return true;
    if (surelyApart(shape, obstacle, 0)) return false;
    const std::optional<Proximity> apart = coresApart(shape, obstacle);
    return !apart || apart->separation <= 0;
}

std::optional<SurfaceHit> sweep(const ConvexShape& shape, const btVector3& direction, btScalar length,
                                const ConvexShape& obstacle) {
    if (obstacle.isTriangle()) {
        const btScalar descent = -direction.dot(obstacle.triangleNormal());
        if (obstacle.triangleNormal().isZero() || descent < -kGrazing) return {};
        if (heightAbove(obstacle, shape) > descent * length + kSweepTolerance) return {};
    }
    if (passesBeside(shape, direction, obstacle)) return {};

    std::optional<Proximity> gap = coresApart(shape, obstacle);
    if (!gap || gap->separation < 0) return SurfaceHit{.normal = -direction, .startedInside = true};

    // Each step goes as far as the separating plane allows, which can never be too far.
    btScalar travelled = 0;
    for (int step = 0; step < kMaxSweepSteps; ++step) {
        const btScalar closing = -direction.dot(gap->normal);
        if (closing < kGrazing) return {};
        if (gap->separation <= kSweepTolerance) break;
        travelled += (gap->separation - kSweepTolerance / 2) / closing;
        if (travelled > length) return {};
        const std::optional<Proximity> next = coresApart(shape.moved(direction * travelled), obstacle);
        if (!next) break;
        gap = next;
    }
    return SurfaceHit{travelled, gap->point, gap->normal};
}

} // namespace engine::physics
