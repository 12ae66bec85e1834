#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

/// The triangles of a mesh, solid from their front only, or the mesh's convex hull. Two triangle meshes never touch
/// each other, so a dynamic body wants a convex one. Triangles need no welding: seams are never felt.
class MeshCollider final : public Collider {
public:
    const Asset<Mesh>& mesh() const { return m_mesh; }
    /// Set it again after editing the mesh. Meshes set together are cooked together, across the cores, when physics
    /// is next used.
    void setMesh(Asset<Mesh> mesh);
    /// Takes the mesh and its convexity from one cooked beforehand.
    void setCooked(std::shared_ptr<const CollisionMesh> cooked);

    bool isConvex() const { return m_convex; }
    void setConvex(bool convex);

private:
    friend class physics::SceneLink;

    bool buildGeometry(Vec3 scale, physics::Geometry& geometry) override;
    void cookIfStale();

    Asset<Mesh> m_mesh;
    bool m_convex = false;
    bool m_stale = false;
    std::shared_ptr<const CollisionMesh> m_cooked;
    /// What the simulation is using, kept alive until it has taken the new one.
    Transient<std::shared_ptr<const CollisionMesh>> m_inUse;
};

} // namespace engine
