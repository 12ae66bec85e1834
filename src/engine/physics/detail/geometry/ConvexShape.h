#pragma once

#include "engine/physics/detail/geometry/Aabb.h"
#include "engine/physics/detail/geometry/FixedList.h"

#include <optional>

namespace engine::physics {

class Hull;

/// Where a ray or a moving shape first meets a surface.
struct SurfaceHit {
    btScalar distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    bool startedInside = false;
};

/// A straight path of a given length. The direction is a unit vector.
struct Path {
    btVector3 origin;
    btVector3 direction;
    btScalar length;

    btVector3 at(btScalar distance) const { return origin + direction * distance; }
};

/// A flat side of a shape. A capsule's side is a segment, and has no normal.
struct Polygon {
    FixedList<btVector3, 32> corners;
    btVector3 normal{0, 0, 0};
};

/// A convex solid in world space: a core (point, segment, triangle or polyhedron) grown by a radius. Cheap to copy.
class ConvexShape {
public:
    ConvexShape() = default;

    static ConvexShape sphere(const btVector3& centre, btScalar radius);
    static ConvexShape capsule(const btVector3& start, const btVector3& end, btScalar radius);
    static ConvexShape box(const btTransform& pose, const btVector3& halfSize);
    /// `hull` must outlive the shape.
    static ConvexShape polyhedron(const Hull& hull, const btTransform& pose, const btVector3& scale);
    /// Only the side that (b - a) × (c - a) points to is solid.
    static ConvexShape triangle(const btVector3& a, const btVector3& b, const btVector3& c);

    ConvexShape placed(const btTransform& pose) const;
    ConvexShape moved(const btVector3& offset) const;
    /// The same shape with its surface about `depth` further in. Not for triangles.
    ConvexShape shrunk(btScalar depth) const;

    bool isTriangle() const { return m_kind == Kind::Triangle; }
    /// A sphere: a point grown by the radius.
    bool isBall() const { return m_kind == Kind::Round && m_vectors[0] == m_vectors[1]; }
    btScalar radius() const { return m_radius; }
    btVector3 centre() const;
    /// Half the shape's thickness where it is thinnest.
    btScalar innerRadius() const;
    Aabb bounds() const;

    /// One of a triangle's three corners, which turn about its normal the right way round.
    const btVector3& triangleCorner(int index) const { return m_vectors[index]; }
    /// Zero for a triangle with no area.
    const btVector3& triangleNormal() const { return m_vectors[kNormal]; }
    /// Whether `point`, seen along the normal, falls inside the triangle.
    bool triangleCovers(const btVector3& point) const;
    /// How far outside its box a ray can hit the triangle, by its edges' slack; infinite for one with no area.
    btScalar triangleSlack() const;
    /// The point of the triangle nearest to `point`. Not for a triangle with no area.
    btVector3 nearestOfTriangle(const btVector3& point) const;
    /// Whether `point` lies inside the solid, further than `depth` under its surface. Never inside a triangle.
    bool holdsDeep(const btVector3& point, btScalar depth) const;

    btVector3 farthestOfCore(const btVector3& direction) const;
    /// How far the surface reaches along a unit direction, measured from the world's origin.
    btScalar reachAlong(const btVector3& direction) const {
        return farthestOfCore(direction).dot(direction) + m_radius;
    }
    /// The side of the surface that best faces a unit direction.
    Polygon sideFacing(const btVector3& direction) const;

    /// Misses when the ray starts inside, or behind a triangle.
    std::optional<SurfaceHit> raycast(const Path& ray) const;

    btScalar volume() const;
    /// The inertia tensor about the centre, for a mass of 1 kg.
    btMatrix3x3 unitInertia() const;

private:
    friend class Geometry;

    enum class Kind { Round, Polyhedron, Triangle };

    btVector3 halfSize() const;
    std::optional<SurfaceHit> raycastRound(const Path& ray) const;
    std::optional<SurfaceHit> raycastPolyhedron(const Path& ray) const;
    std::optional<SurfaceHit> raycastTriangle(const Path& ray) const;

    /// A polyhedron's pose, from the rows of its basis and its origin.
    btTransform pose() const {
        return btTransform(btMatrix3x3(m_vectors[0], m_vectors[1], m_vectors[2]), m_vectors[kOrigin]);
    }
    void setPose(const btTransform& pose) {
        for (int row = 0; row < 3; ++row) m_vectors[row] = pose.getBasis()[row];
        m_vectors[kOrigin] = pose.getOrigin();
    }

    // Where each kind keeps its vectors in m_vectors. A core's points come first.
    static constexpr int kNormal = 3; ///< a triangle's
    static constexpr int kOrigin = 3; ///< a polyhedron's, after the rows of its basis
    static constexpr int kScale = 4;  ///< a polyhedron's

    Kind m_kind = Kind::Round;
    btScalar m_radius = 0;
    const Hull* m_hull = nullptr;
    /// A segment's ends, or a triangle's corners and normal; or a polyhedron's pose and scale. The kinds share the
    /// room, which halves a shape: the town has thousands of colliders, and each holds one.
    btVector3 m_vectors[5] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

/// `scale` with no component so small that dividing by it overflows.
btVector3 invertibleScale(const btVector3& scale);

} // namespace engine::physics
