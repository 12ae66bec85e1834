/*
 * Turns the nearest points of two convex shapes into a contact patch of at most four points. The
 * distance search gives a normal and a depth; the sides of both shapes that face each other along
 * that normal are clipped against one another, and the corners of the shared area become
 * candidates. The nearest point joins them when none is about as deep, and the widest spread is
 * kept. Merging two patches runs the same choice over the points of both.
 */
#include "engine/physics/detail/geometry/Patch.h"

#include "engine/physics/detail/geometry/Proximity.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

using Corners = decltype(Polygon::corners);
using Points = FixedList<PatchPoint, Corners::kCapacity + 1>;

/// Cosines of the angle between a side's normal and the contact's.
constexpr btScalar kOnFace = 0.99999;
constexpr btScalar kFlatEnoughToClip = 0.95;

constexpr btScalar kSamePoint = 0.002;
constexpr btScalar kNegligibleArea = 1e-5;

/// Keeps the part of a polygon or a segment where inward · (x - origin) >= 0.
void clip(Corners& corners, const btVector3& origin, const btVector3& inward) {
    // Copied because `corners` is rewritten while its old sides are still being walked.
    const Corners input = corners;
    corners.clear();
    for (int i = 0; i < input.size(); ++i) {
        const btVector3& from = input[i];
        const btVector3& to = input[(i + 1) % input.size()];
        const btScalar fromDepth = inward.dot(from - origin);
        const btScalar toDepth = inward.dot(to - origin);
        if (fromDepth >= 0) corners.add(from);
        // A segment's second side runs back over its first and would add the same crossing twice.
        const bool retracesSegment = input.size() == 2 && i == 1;
        // Depths of 1 and -3 cross a quarter of the way along. A corner exactly on the plane was
        // kept above and makes no crossing.
        if (fromDepth * toDepth < 0 && !retracesSegment) corners.add(from.lerp(to, fromDepth / (fromDepth - toDepth)));
    }
}

/// Keeps what lies over `window`, seen along `normal`.
void clipTo(Corners& corners, const Corners& window, const btVector3& normal) {
    btVector3 middle(0, 0, 0);
    for (const btVector3& corner : window) middle += corner / window.size();
    // Each side of the window gives a plane that contains `normal`. It is turned to face the
    // window's middle, so the corners may wind either way.
    for (int i = 0; i < window.size() && !corners.empty(); ++i) {
        const btVector3 side = normal.cross(window[(i + 1) % window.size()] - window[i]);
        clip(corners, window[i], side.dot(middle - window[i]) < 0 ? -side : side);
    }
}

/// The corners of the area where two sides face each other.
Points sharedArea(const Polygon& own, const Polygon& other, const Proximity& nearest, btScalar margin) {
    Points points;
    const btVector3& normal = nearest.normal;
    // The side that squares up better to the normal becomes the window, and the other one is
    // clipped to it.
    const bool overOther = other.normal.dot(normal) >= -own.normal.dot(normal);
    const Polygon& window = overOther ? other : own;
    const btScalar alignment = window.normal.dot(normal);
    if (std::abs(alignment) < kFlatEnoughToClip) return points;

    Corners corners = overOther ? own.corners : other.corners;
    clipTo(corners, window.corners, normal);
    for (const btVector3& corner : corners) {
        // The distance along `normal`, not along the window's own normal, from the window's plane
        // to the corner.
        const btScalar above = window.normal.dot(corner - window.corners[0]) / alignment;
        // When the shape's side is the window, the obstacle's corners lie under it: one 0.01 below
        // has `above` -0.01 and separation 0.01. No point may be deeper than the nearest one.
        const btScalar separation = std::max(overOther ? above : -above, nearest.separation);
        if (separation <= margin) points.add({overOther ? corner - normal * above : corner, separation});
    }
    return points;
}

// `points` must not be empty; the first of equals wins.
template <class Score> const PatchPoint& best(const Points& points, Score score) {
    return *std::ranges::max_element(points, {}, score);
}

/// Keeps the four points that span the most, starting from a deep one on the rim.
void keepWidest(const Points& points, Patch& patch) {
    btVector3 middle(0, 0, 0);
    for (const PatchPoint& point : points) middle += point.position / points.size();

    // A millimetre of depth is worth as much as five centimetres of leverage.
    constexpr btScalar kDepthWeight = 50;
    const auto leverageAbout = [](const btVector3& pivot) {
        return [pivot](const PatchPoint& point) {
            return point.position.distance(pivot) - kDepthWeight * std::min(point.separation, 0.0);
        };
    };
    const PatchPoint& first = best(points, leverageAbout(middle));
    const PatchPoint& second =
        best(points, [&](const PatchPoint& point) { return point.position.distance2(first.position); });

    patch.points.clear();
    patch.points.add(first);
    if (first.position.distance(second.position) < kSamePoint) return;
    patch.points.add(second);

    // `area` is twice that of the triangle a point makes with the first two, signed by its side of
    // their line. The first two score zero, so neither can be picked again.
    const btVector3 across = patch.normal.cross(second.position - first.position);
    for (const btScalar side : {1.0, -1.0}) {
        const auto area = [&](const PatchPoint& point) { return side * across.dot(point.position - first.position); };
        const PatchPoint& widest = best(points, area);
        if (area(widest) > kNegligibleArea) patch.points.add(widest);
    }
}

} // namespace

// Keeps its own normal and takes the other's separations as they are. The points are gathered
// apart because `keepWidest` clears the patch; at least one must exist.
void Patch::absorb(const Patch& other) {
    Points all;
    for (const PatchPoint& point : points) all.add(point);
    for (const PatchPoint& point : other.points) all.add(point);
    keepWidest(all, *this);
}

std::optional<Patch> findPatch(const ConvexShape& shape, const ConvexShape& obstacle, btScalar margin) {
    std::optional<Proximity> nearest = proximity(shape, obstacle, margin);
    if (!nearest) return {};

    Patch patch;
    const Polygon other = obstacle.sideFacing(nearest->normal);
    patch.onFace = other.normal.dot(nearest->normal) > kOnFace;
    // Done before the sides are clipped, so that the points are projected along the face's exact
    // normal.
    if (patch.onFace) nearest->normal = other.normal;
    patch.normal = nearest->normal;

    Points points = sharedArea(shape.sideFacing(-patch.normal), other, *nearest, margin);
    const auto isAsDeep = [&](const PatchPoint& point) { return point.separation < nearest->separation + kSamePoint; };
    // With the nearest at -0.010, a corner at -0.009 is deep enough but one at -0.007 is not. An
    // empty list also gets the nearest point, so `keepWidest` has something to choose from.
    if (std::ranges::none_of(points, isAsDeep)) points.add({nearest->point, nearest->separation});
    keepWidest(points, patch);
    return patch;
}

} // namespace engine::physics
