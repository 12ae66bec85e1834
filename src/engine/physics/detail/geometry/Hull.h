#pragma once

#include "engine/physics/detail/geometry/Aabb.h"

#include <span>
#include <vector>

namespace engine::physics {

/// A convex polyhedron with its faces, in its own unscaled space.
class Hull {
public:
    struct Face {
        btVector3 normal;
        btScalar offset; ///< normal · x for any point x of the face
        std::vector<int> corners;
    };

    /// Wraps `points`. A dense cloud is thinned, and a flat one is given some thickness.
    explicit Hull(std::span<const btVector3> points);

    /// The cube from -1 to 1.
    static const Hull& unitBox();

    const std::vector<btVector3>& vertices() const { return m_vertices; }
    const std::vector<Face>& faces() const { return m_faces; }
    const Aabb& bounds() const { return m_bounds; }

    /// A point well inside.
    const btVector3& centre() const { return m_centre; }

    const btVector3& farthestAlong(const btVector3& direction) const;

private:
    Hull() = default;
    void addFace(std::vector<int> corners);
    void measure();

    std::vector<btVector3> m_vertices;
    std::vector<Face> m_faces;
    Aabb m_bounds;
    btVector3 m_centre{0, 0, 0};
};

} // namespace engine::physics
