/*
 * Turns a mesh into a convex hull or a triangle tree and shares the result among callers. cook()
 * looks up the mesh, its version and the convex flag in a cache under a mutex, builds outside the
 * lock and looks again before storing. The cache holds weak references, so the callers own the
 * results, and the destructor takes its own entry out. cookAlone() bypasses the cache.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/geometry/Hull.h"
#include "engine/physics/detail/geometry/TriangleTree.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {
namespace {

/// The cooked meshes that are alive. Each holds its mesh, so an address here is never a reused one.
struct Cache {
    using Key = std::tuple<const Mesh*, uint32_t, bool>;

    std::mutex mutex;
    std::map<Key, std::weak_ptr<const CollisionMesh>> entries;
};

/// Never destroyed, since a cooked mesh may be let go by another static's destructor.
Cache& cache() {
    static Cache& instance = *new Cache;
    return instance;
}

} // namespace

std::shared_ptr<const CollisionMesh> CollisionMesh::cook(const Asset<Mesh>& mesh, bool convex) {
    if (!mesh) return nullptr;
    const Cache::Key key{mesh.get(), mesh->version(), convex};
    {
        // Held for the lookup only, so that cooking a large mesh does not hold up other threads.
        // The lookup itself adds an empty entry for a new key.
        const std::lock_guard lock(cache().mutex);
        if (auto known = cache().entries[key].lock()) return known;
    }
    // Declared before the second lock, so it is destroyed after that lock is released. When
    // another thread has won, this copy's destructor takes the same mutex and would otherwise
    // deadlock.
    const std::shared_ptr<const CollisionMesh> cooked(new CollisionMesh(mesh, convex));

    // Another thread may have cooked the same mesh meanwhile.
    const std::lock_guard lock(cache().mutex);
    if (auto known = cache().entries[key].lock()) return known;
    cache().entries[key] = cooked;
    return cooked;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::cookAlone(const Asset<Mesh>& mesh) {
    if (!mesh) return nullptr;
    // Out of the cache: once the mesh is gone its address may be another's.
    const std::shared_ptr<CollisionMesh> cooked(new CollisionMesh(mesh, false));
    // Also makes the destructor skip the cache, where this one has no entry.
    cooked->m_mesh = nullptr;
    return cooked;
}

std::vector<float> CollisionMesh::cornersForTests() const {
    std::vector<float> corners;
    for (int triangle = 0; m_triangles && triangle < m_triangles->triangleCount(); ++triangle) {
        for (int corner = 0; corner < 3; ++corner) {
            const btVector3 point = m_triangles->corner(triangle, corner);
            corners.insert(corners.end(), {float(point.x()), float(point.y()), float(point.z())});
        }
    }
    return corners;
}

CollisionMesh::CollisionMesh(Asset<Mesh> mesh, bool convex)
    : m_mesh(std::move(mesh)), m_meshVersion(m_mesh->version()), m_convex(convex) {
    const std::vector<Vec3>& positions = m_mesh->positions();
    std::vector<uint32_t> indices;
    for (const std::vector<uint32_t>& subMesh : m_mesh->data().subMeshes)
        indices.insert(indices.end(), subMesh.begin(), subMesh.end());

    // An index must be below the vertex count: with 4 vertices, 3 is the last good one. One bad
    // value leaves both forms null.
    if (!std::ranges::all_of(positions, &Vec3::isFinite) ||
        std::ranges::any_of(indices, [&](uint32_t index) { return index >= positions.size(); })) {
        Log::warning("Mesh '{}' has a vertex that is missing or not finite, so nothing will collide with it.",
                     m_mesh->name());
    } else if (convex && !positions.empty()) {
        std::vector<btVector3> points;
        for (const Vec3& position : positions) points.push_back(physics::toBullet(position));
        m_hull = std::make_unique<physics::Hull>(points);
    } else if (!indices.empty()) {
        std::vector<physics::TriangleTree::Vertex> vertices;
        vertices.reserve(positions.size());
        for (const Vec3& position : positions) vertices.push_back({position.x, position.y, position.z});
        m_triangles = std::make_unique<physics::TriangleTree>(vertices, indices);
    }
}

CollisionMesh::~CollisionMesh() {
    if (!m_mesh) return;
    const std::lock_guard lock(cache().mutex);
    const auto entry = cache().entries.find({m_mesh.get(), m_meshVersion, m_convex});
    // By now this object's own reference has expired. An entry that is still alive belongs to
    // another copy cooked for the same key, and must stay.
    if (entry != cache().entries.end() && entry->second.expired()) cache().entries.erase(entry);
}

} // namespace engine
