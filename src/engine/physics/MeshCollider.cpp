/*
 * Feeds a mesh to the simulation as a hull or as triangles. setMesh() only marks it stale, and the
 * cooking waits for cookIfStale(); setCooked() brings a finished result and clears the mark.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/geometry/Geometry.h"

namespace engine {

void MeshCollider::setMesh(Asset<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Marked even for the same mesh, whose data may have been edited since.
    m_stale = true;
    changed();
}

void MeshCollider::setCooked(std::shared_ptr<const CollisionMesh> cooked) {
    m_mesh = cooked ? cooked->mesh() : nullptr;
    m_convex = cooked && cooked->isConvex();
    m_cooked = std::move(cooked);
    m_stale = false;
    changed();
}

void MeshCollider::setConvex(bool convex) {
    // Going through setMesh() marks the mesh for cooking again in the other form.
    if (std::exchange(m_convex, convex) != convex) setMesh(m_mesh);
}

void MeshCollider::cookIfStale() {
    if (std::exchange(m_stale, false)) m_cooked = CollisionMesh::cook(m_mesh, m_convex);
}

bool MeshCollider::buildGeometry(Vec3 scale, physics::Geometry& geometry) {
    cookIfStale();
    m_inUse = m_cooked;
    if (!m_cooked) return false;
    if (m_cooked->m_hull)
        geometry =
            physics::ConvexShape::polyhedron(*m_cooked->m_hull, btTransform::getIdentity(), physics::toBullet(scale));
    else if (m_cooked->m_triangles)
        geometry = physics::Geometry(*m_cooked->m_triangles, physics::toBullet(scale));
    return m_cooked->m_hull || m_cooked->m_triangles;
}

} // namespace engine
