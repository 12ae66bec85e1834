/*
 * Makes convex solids and answers questions about them: bounds, ray hits, farthest points, facing
 * sides, volume and inertia. Each factory fills one shared array of vectors in the layout of its
 * kind, and the methods branch on the kind before reading it, since a slot means different things
 * in each. Ray and depth queries on a polyhedron run in the hull's own space: points go back
 * through the pose and are then divided by the scale.
 */
#include "engine/physics/detail/geometry/ConvexShape.h"

#include "engine/physics/detail/geometry/Hull.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr btScalar kSmallestScale = 1e-4;
constexpr btScalar kParallel = 1e-12;
/// Lets a ray along a shared edge hit both triangles instead of slipping between them.
constexpr btScalar kEdgeSlack = 1e-9;

btVector3 closestOnSegment(const btVector3& point, const btVector3& start, const btVector3& end) {
    const btVector3 span = end - start;
    if (span.fuzzyZero()) return start;
    // The clamp keeps the result on the segment: a point whose projection falls at 1.4 of the span
    // gives the end itself.
    return start + span * std::clamp((point - start).dot(span) / span.length2(), 0.0, 1.0);
}

/// The first t >= 0 at which |offset + t direction| = radius; infinity when there is none.
btScalar entryIntoRadius(const btVector3& offset, const btVector3& direction, btScalar radius) {
    const btScalar a = direction.length2();
    const btScalar b = offset.dot(direction);
    const btScalar discriminant = b * b - a * (offset.length2() - radius * radius);
    if (a < kParallel || discriminant < 0) return INFINITY;
    // The nearer root of the quadratic. With offset (-5, 0, 0), direction (1, 0, 0) and radius 1,
    // a = 1, b = -5 and the discriminant is 1, so t = 4. From inside the radius this root is
    // negative and counts as no entry.
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0 ? t : INFINITY;
}

btMatrix3x3 diagonal(const btVector3& values) {
    return btMatrix3x3::getIdentity().scaled(values);
}

} // namespace

// Raycasts, holdsDeep() and sideFacing() divide by the scale, so each one stored in a polyhedron
// passes through here. A component nearer zero than the limit becomes the positive limit, whatever
// its sign was.
btVector3 invertibleScale(const btVector3& scale) {
    btVector3 result = scale;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(result[axis]) < kSmallestScale) result[axis] = kSmallestScale;
    return result;
}

ConvexShape ConvexShape::sphere(const btVector3& centre, btScalar radius) {
    // Equal ends make the capsule a ball, which is also how isBall() recognises one.
    return capsule(centre, centre, radius);
}

ConvexShape ConvexShape::capsule(const btVector3& start, const btVector3& end, btScalar radius) {
    ConvexShape shape;
    shape.m_vectors[0] = start;
    shape.m_vectors[1] = end;
    shape.m_radius = std::max(radius, 0.0);
    return shape;
}

ConvexShape ConvexShape::box(const btTransform& pose, const btVector3& halfSize) {
    return polyhedron(Hull::unitBox(), pose, halfSize.absolute());
}

ConvexShape ConvexShape::polyhedron(const Hull& hull, const btTransform& pose, const btVector3& scale) {
    ConvexShape shape;
    shape.m_kind = Kind::Polyhedron;
    shape.m_hull = &hull;
    shape.setPose(pose);
    shape.m_vectors[kScale] = invertibleScale(scale);
    return shape;
}

ConvexShape ConvexShape::triangle(const btVector3& a, const btVector3& b, const btVector3& c) {
    ConvexShape shape;
    shape.m_kind = Kind::Triangle;
    shape.m_vectors[0] = a;
    shape.m_vectors[1] = b;
    shape.m_vectors[2] = c;
    const btVector3 area = (b - a).cross(c - a);
    // A triangle without area keeps the zero normal, and raycastTriangle() then misses it because
    // its descent is zero.
    if (!area.fuzzyZero()) shape.m_vectors[kNormal] = area.normalized();
    return shape;
}

ConvexShape ConvexShape::placed(const btTransform& pose) const {
    ConvexShape shape = *this;
    if (m_kind == Kind::Polyhedron) {
        // The shape's present pose applies first, then the new one. The scale stays in the hull's
        // own axes and is not touched.
        shape.setPose(pose * this->pose());
        return shape;
    }
    for (int i = 0; i < 3; ++i) shape.m_vectors[i] = pose * m_vectors[i];
    // A normal is a direction, so it turns with the basis but takes no translation.
    shape.m_vectors[kNormal] = pose.getBasis() * m_vectors[kNormal];
    return shape;
}

ConvexShape ConvexShape::moved(const btVector3& offset) const {
    ConvexShape shape = *this;
    if (m_kind == Kind::Polyhedron) {
        shape.m_vectors[kOrigin] += offset;
        return shape;
    }
    // Stops before slot 3, which holds a triangle's normal here: adding the offset to it would
    // tilt the normal.
    for (int i = 0; i < 3; ++i) shape.m_vectors[i] += offset;
    return shape;
}

ConvexShape ConvexShape::shrunk(btScalar depth) const {
    ConvexShape shape = *this;
    if (m_kind != Kind::Polyhedron) {
        shape.m_radius = std::max(m_radius - depth, 0.0);
        return shape;
    }
    const btVector3 size = halfSize();
    // Each axis loses `depth` from its half size: for (1, 2, 4) and a depth of 0.5, the scale is
    // multiplied by 0.5, 0.75 and 0.875.
    shape.m_vectors[kScale] = invertibleScale(m_vectors[kScale] * (size - btVector3(depth, depth, depth)) / size);
    const btVector3 middle = m_hull->bounds().centre();
    const btTransform pose = this->pose();
    // Scaling works about the hull's origin, so a box whose middle lies elsewhere would drift.
    // With the middle at x = 1 and the scale going from 1 to 0.5, it slides to 0.5 and is moved
    // back by 0.5.
    return shape.moved(pose * (middle * m_vectors[kScale]) - pose * (middle * shape.m_vectors[kScale]));
}

btVector3 ConvexShape::centre() const {
    if (m_kind == Kind::Polyhedron) return pose() * (m_hull->centre() * m_vectors[kScale]);
    if (m_kind == Kind::Triangle) return (m_vectors[0] + m_vectors[1] + m_vectors[2]) / 3;
    return (m_vectors[0] + m_vectors[1]) / 2;
}

// Measured along the hull's own axes, not the world's. It reads m_hull, so it may be called on a
// polyhedron only.
btVector3 ConvexShape::halfSize() const {
    return m_hull->bounds().halfSize() * m_vectors[kScale].absolute();
}

btScalar ConvexShape::innerRadius() const {
    if (m_kind != Kind::Polyhedron) return m_radius;
    const btVector3 size = halfSize();
    return size[size.minAxis()];
}

Aabb ConvexShape::bounds() const {
    // The scale has to come before the pose, because it acts along the hull's own axes.
    if (m_kind == Kind::Polyhedron) return m_hull->bounds().scaled(m_vectors[kScale]).placed(pose());
    Aabb box{m_vectors[0], m_vectors[0]};
    box.include(m_vectors[1]);
    if (m_kind == Kind::Triangle) box.include(m_vectors[2]);
    return box.grown(m_radius);
}

bool ConvexShape::triangleCovers(const btVector3& point) const {
    for (int i = 0; i < 3; ++i) {
        const btVector3 edge = m_vectors[(i + 1) % 3] - m_vectors[i];
        // The product is the edge's length times the point's distance inside it, so the slack in
        // metres shrinks as edges grow. Height above the plane drops out, being parallel to the
        // normal.
        if (edge.cross(point - m_vectors[i]).dot(m_vectors[kNormal]) < -kEdgeSlack) return false;
    }
    return true;
}

btScalar ConvexShape::triangleSlack() const {
    const btVector3& a = m_vectors[0];
    const btVector3& b = m_vectors[1];
    const btVector3& c = m_vectors[2];
    // The slack lets a hit lie past an edge by the slack over that edge's length, and past a corner by the two
    // edges' shares over the sine of its angle: at most the slack times the longest edge over the area.
    const btScalar longest = std::sqrt(std::max({a.distance2(b), b.distance2(c), c.distance2(a)}));
    const btScalar area = (b - a).cross(c - a).length() / 2;
    // For sides of 3, 4 and 5 the area is 6, which gives 5/6 of kEdgeSlack.
    return area > 0 ? kEdgeSlack * longest / area : INFINITY;
}

/// By the region of the triangle's plane that the point lies over: a corner, an edge or the inside.
btVector3 ConvexShape::nearestOfTriangle(const btVector3& point) const {
    const btVector3& a = m_vectors[0];
    const btVector3& b = m_vectors[1];
    const btVector3& c = m_vectors[2];
    const btVector3 ab = b - a, ac = c - a, ap = point - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = point - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // vc is the weight of corner c, and is not positive past edge ab. d1 - d3 equals the edge's
    // squared length, so the quotient is the fraction along it. With a (0, 0), b (4, 0), c (0, 4)
    // and the point (1, -2), d1 = 4 and d3 = -12: a quarter of the way, at (1, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = point - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only points over the inside get here. Dividing by the sum makes the weights add up to 1, and
    // a takes what b and c leave.
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

bool ConvexShape::holdsDeep(const btVector3& point, btScalar depth) const {
    if (m_kind == Kind::Triangle) return false;
    if (m_kind == Kind::Round) {
        const btScalar reach = m_radius - depth;
        // The sign is tested first because squaring would hide it: radius 1 and depth 1.5 give a
        // reach of -0.5, whose square would still admit points.
        return reach > 0 && point.distance2(closestOnSegment(point, m_vectors[0], m_vectors[1])) < reach * reach;
    }
    const btTransform pose = this->pose();
    const btVector3& scale = m_vectors[kScale];
    const btVector3 local = pose.invXform(point) / scale;
    // A face's height in the hull's own space, over the length of its normal there, is its height in the world.
    return std::ranges::all_of(m_hull->faces(), [&](const Hull::Face& face) {
        // With a scale of 2 along x and a face at local x = 1, a world point at 1.5 has height
        // -0.25 and the normal's length is 0.5. That is 0.5 deep in the world, so a depth of 0.4
        // passes and 0.6 fails.
        return face.normal.dot(local) - face.offset < -depth * (face.normal / scale).length();
    });
}

btVector3 ConvexShape::farthestOfCore(const btVector3& direction) const {
    if (m_kind == Kind::Polyhedron) {
        const btTransform pose = this->pose();
        const btVector3& scale = m_vectors[kScale];
        // Multiplying a vector by the basis from the left turns it into the hull's axes. The scale
        // moves from the vertices to the direction, as the dot product is the same either way, and
        // then applies to the vertex found.
        return pose * (m_hull->farthestAlong((direction * pose.getBasis()) * scale) * scale);
    }
    if (m_kind == Kind::Triangle) return m_vectors[direction.dot3(m_vectors[0], m_vectors[1], m_vectors[2]).maxAxis()];
    return direction.dot(m_vectors[1] - m_vectors[0]) > 0 ? m_vectors[1] : m_vectors[0];
}

Polygon ConvexShape::sideFacing(const btVector3& direction) const {
    Polygon side;
    if (m_kind == Kind::Round) {
        side.corners.add(m_vectors[0] + direction * m_radius);
        // A ball yields one corner and a capsule two; the normal stays zero for both.
        if (m_vectors[1] != m_vectors[0]) side.corners.add(m_vectors[1] + direction * m_radius);
        return side;
    }
    if (m_kind == Kind::Triangle) {
        for (int i = 0; i < 3; ++i) side.corners.add(m_vectors[i]);
        side.normal = m_vectors[kNormal];
        return side;
    }

    const btTransform pose = this->pose();
    const btVector3& scale = m_vectors[kScale];
    const btVector3 local = direction * pose.getBasis();
    const Hull::Face* best = nullptr;
    btScalar bestAlignment = -INFINITY;
    for (const Hull::Face& face : m_hull->faces()) {
        // Under uneven scaling a normal must be divided by the scale, not multiplied, to stay at
        // right angles to its face.
        const btVector3 normal = (face.normal / scale).normalized();
        if (normal.dot(local) <= bestAlignment) continue;
        bestAlignment = normal.dot(local);
        best = &face;
        side.normal = normal;
    }
    if (!best) return side;

    side.normal = pose.getBasis() * side.normal;
    // Clipping adds corners, so a many-sided face only takes half the room.
    const size_t stride = 1 + (best->corners.size() - 1) / (side.corners.kCapacity / 2);
    // A face of 16 corners has a stride of 1 and keeps them all; one of 17 has a stride of 2 and
    // keeps 9.
    for (size_t i = 0; i < best->corners.size(); i += stride)
        side.corners.add(pose * (m_hull->vertices()[best->corners[i]] * scale));
    return side;
}

std::optional<SurfaceHit> ConvexShape::raycast(const Path& ray) const {
    if (m_kind == Kind::Polyhedron) return raycastPolyhedron(ray);
    return m_kind == Kind::Triangle ? raycastTriangle(ray) : raycastRound(ray);
}

std::optional<SurfaceHit> ConvexShape::raycastRound(const Path& ray) const {
    const btVector3& start = m_vectors[0];
    const btVector3& end = m_vectors[1];
    // Needed because the end balls are tested separately: from the middle of a capsule 10 long
    // with radius 1, a ray along the axis would otherwise hit the far ball from within, at 4.
    if (ray.origin.distance2(closestOnSegment(ray.origin, start, end)) <= m_radius * m_radius) return {};

    btScalar distance = std::min(entryIntoRadius(ray.origin - start, ray.direction, m_radius),
                                 entryIntoRadius(ray.origin - end, ray.direction, m_radius));
    if (start != end) {
        const btVector3 axis = (end - start).normalized();
        const auto across = [&](const btVector3& vector) { return vector - axis * axis.dot(vector); };
        const btScalar barrel = entryIntoRadius(across(ray.origin - start), across(ray.direction), m_radius);
        // The barrel is met as an endless cylinder, so a hit counts only between the two ends. A
        // ray along the axis gives infinity, which fails the first test before ray.at() uses it.
        if (barrel < distance && (ray.at(barrel) - start).dot(axis) >= 0 && (ray.at(barrel) - end).dot(axis) <= 0)
            distance = barrel;
    }
    if (distance > ray.length) return {};

    const btVector3 point = ray.at(distance);
    return SurfaceHit{distance, point, (point - closestOnSegment(point, start, end)).safeNormalize()};
}

std::optional<SurfaceHit> ConvexShape::raycastPolyhedron(const Path& ray) const {
    const btTransform pose = this->pose();
    const btVector3& scale = m_vectors[kScale];
    const btVector3 origin = pose.invXform(ray.origin) / scale;
    // Left unnormalised on purpose: distances along it then remain world distances along the ray.
    const btVector3 direction = (ray.direction * pose.getBasis()) / scale;
    btScalar entry = 0;
    btScalar exit = ray.length;
    const Hull::Face* entered = nullptr;
    for (const Hull::Face& face : m_hull->faces()) {
        const btScalar height = face.normal.dot(origin) - face.offset;
        const btScalar descent = -face.normal.dot(direction);
        if (std::abs(descent) < kParallel) {
            if (height > 0) return {};
        } else if (descent < 0) {
            exit = std::min(exit, height / descent);
        } else if (height / descent >= entry) {
            // The ray is inside once it has crossed the last face it enters and before the first
            // it leaves. For a box from x = 2 to 3 and a ray from 0 along x, entry is 2 and exit
            // 3. Starting inside gives negative quotients here, so no face is entered and the ray
            // misses.
            entry = height / descent;
            entered = &face;
        }
    }
    if (!entered || entry > exit) return {};
    return SurfaceHit{entry, ray.at(entry), pose.getBasis() * (entered->normal / scale).normalized()};
}

std::optional<SurfaceHit> ConvexShape::raycastTriangle(const Path& ray) const {
    const btScalar descent = -m_vectors[kNormal].dot(ray.direction);
    // Rays from behind or along the plane stop here, which also keeps the division below from a
    // zero descent.
    if (descent < kParallel) return {};
    const btScalar distance = m_vectors[kNormal].dot(ray.origin - m_vectors[0]) / descent;
    if (distance < 0 || distance > ray.length || !triangleCovers(ray.at(distance))) return {};
    return SurfaceHit{distance, ray.at(distance), m_vectors[kNormal]};
}

btScalar ConvexShape::volume() const {
    if (m_kind != Kind::Polyhedron)
        return SIMD_PI * m_radius * m_radius * (m_radius * 4 / 3 + m_vectors[0].distance(m_vectors[1]));
    const btVector3 size = halfSize() * 2;
    // A hull counts as its box, matching unitInertia().
    return size.x() * size.y() * size.z();
}

btMatrix3x3 ConvexShape::unitInertia() const {
    if (m_kind == Kind::Polyhedron) {
        // A hull counts as the box around it: the difference cannot be felt.
        const btVector3 squares = halfSize() * halfSize() / 3;
        const btVector3 moments(squares.y() + squares.z(), squares.x() + squares.z(), squares.x() + squares.y());
        const btMatrix3x3 basis(m_vectors[0], m_vectors[1], m_vectors[2]);
        // Turns the moments from the hull's axes into the world's: basis × diagonal × transposed
        // basis.
        return basis.scaled(moments).timesTranspose(basis);
    }

    const btScalar length = m_vectors[0].distance(m_vectors[1]);
    const btScalar radius2 = m_radius * m_radius;
    // Too short to give an axis, so it counts as a ball; the division by length below relies on
    // this.
    if (length < kSmallestScale) return diagonal(btVector3(1, 1, 1) * (0.4 * radius2));

    // Mass is shared by volume: radius 1 and length 4 give the barrel 0.75 and the caps 0.25, so
    // `along` is 0.475 and `across` about 2.66.
    const btScalar barrel = length / (length + m_radius * 4 / 3);
    const btScalar caps = 1 - barrel;
    const btScalar along = barrel * radius2 / 2 + caps * 0.4 * radius2;
    const btScalar across = barrel * (radius2 / 4 + length * length / 12) +
                            caps * (0.4 * radius2 + length * length / 4 + 3 * length * m_radius / 8);
    const btVector3 axis = (m_vectors[1] - m_vectors[0]) / length;
    const btMatrix3x3 alongAxis(axis * axis.x(), axis * axis.y(), axis * axis.z());
    // The outer product of the axis picks out the part along it, so the moment is `along` about
    // the axis and `across` about any line at right angles.
    return diagonal({across, across, across}) + alongAxis * (along - across);
}

} // namespace engine::physics
