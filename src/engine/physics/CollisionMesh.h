#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;

namespace physics {
class Hull;
class TriangleTree;
} // namespace physics

/// A mesh prepared for collisions: a search tree over its triangles, or its convex hull.
class CollisionMesh {
public:
    /// Safe on any thread, so a large mesh can be cooked on a worker and handed to MeshCollider::setCooked().
    /// While a result is held, cooking the same unchanged mesh again returns it at no cost.
    static std::shared_ptr<const CollisionMesh> cook(const Asset<Mesh>& mesh, bool convex = false);
    /// For triangles that nothing draws or shares, such as the ground's: keeps only their search tree, and no mesh.
    static std::shared_ptr<const CollisionMesh> cookAlone(const Asset<Mesh>& mesh);

    ~CollisionMesh();

    /// Null for one cooked alone.
    const Asset<Mesh>& mesh() const { return m_mesh; }
    bool isConvex() const { return m_convex; }
    /// For tests: the corners of its triangles in order, three floats each, so that two can be compared whole.
    std::vector<float> cornersForTests() const;

private:
    friend class MeshCollider;

    CollisionMesh(Asset<Mesh> mesh, bool convex);

    Asset<Mesh> m_mesh;
    uint32_t m_meshVersion;
    bool m_convex;
    // At most one of the two; neither for an empty or faulty mesh.
    std::unique_ptr<physics::Hull> m_hull;
    std::unique_ptr<physics::TriangleTree> m_triangles;
};

} // namespace engine
