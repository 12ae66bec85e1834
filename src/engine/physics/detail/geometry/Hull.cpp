/*
 * Wraps a point cloud with Bullet's hull computer and stores the result as vertices, bounds, a
 * centre and outward faces. A hull with too many vertices is thinned and wrapped again; one with
 * too few faces to be solid is then thickened and wrapped once more. Vertices must be stored first
 * and measured next, because adding a face uses the centre to turn its normal outward. The unit
 * box goes through the same steps with corners written by hand.
 */
#include "engine/physics/detail/geometry/Hull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr int kMaxVertices = 96;
// A tetrahedron has the fewest faces that can enclose a volume; a flat cloud gives fewer.
constexpr int kFacesOfASolid = 4;
constexpr btScalar kSheetHalfThickness = 0.005;
constexpr btScalar kGoldenAngle = 2.399963229728653;

// Bits 0, 1 and 2 of the index choose the signs of x, y and z, so 5 gives (1, -1, 1).
btVector3 cubeCorner(int index) {
    return {index & 1 ? 1.0 : -1.0, index & 2 ? 1.0 : -1.0, index & 4 ? 1.0 : -1.0};
}

// `points` must not be empty, and the result refers into them.
const btVector3& farthest(std::span<const btVector3> points, const btVector3& direction) {
    btScalar reach = 0;
    return points[direction.maxDot(points.data(), static_cast<long>(points.size()), reach)];
}

/// Keeps the extreme points along evenly spread directions, stretched to the cloud's proportions.
std::vector<btVector3> thinned(std::span<const btVector3> points) {
    Aabb bounds{points[0], points[0]};
    for (const btVector3& point : points) bounds.include(point);
    // Grown first, so that a flat cloud leaves no zero to divide by below.
    const btVector3 proportions = bounds.grown(kSheetHalfThickness).halfSize();

    std::vector<btVector3> kept;
    for (int i = 0; i < kMaxVertices; ++i) {
        const btScalar y = 1 - 2 * i / (kMaxVertices - 1.0);
        const btScalar ring = std::sqrt(std::max(0.0, 1 - y * y));
        const btVector3 direction(ring * std::cos(kGoldenAngle * i), y, ring * std::sin(kGoldenAngle * i));
        kept.push_back(farthest(points, direction / proportions));
    }
    return kept;
}

std::vector<btVector3> thickened(std::span<const btVector3> points) {
    std::vector<btVector3> thick;
    for (const btVector3& point : points)
        for (int corner = 0; corner < 8; ++corner) thick.push_back(point + cubeCorner(corner) * kSheetHalfThickness);
    return thick;
}

void wrap(btConvexHullComputer& computer, std::span<const btVector3> points) {
    computer.compute(points[0].m_floats, sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
}

} // namespace

Hull::Hull(std::span<const btVector3> points) {
    std::vector<btVector3> cloud(points.begin(), points.end());
    // A lone point is later thickened, so empty input ends as a cube 0.01 wide round the origin.
    if (cloud.empty()) cloud.emplace_back(0, 0, 0);

    btConvexHullComputer computer;
    wrap(computer, cloud);
    if (computer.vertices.size() > kMaxVertices) {
        cloud = thinned(cloud);
        wrap(computer, cloud);
    }
    if (computer.faces.size() < kFacesOfASolid) {
        cloud = thickened(cloud);
        wrap(computer, cloud);
    }

    // The computer's own vertices are snapped to a coarse grid.
    for (int i = 0; i < computer.vertices.size(); ++i) m_vertices.push_back(cloud[computer.original_vertex_index[i]]);
    measure();

    for (int i = 0; i < computer.faces.size(); ++i) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[i]];
        std::vector<int> corners;
        const btConvexHullComputer::Edge* edge = first;
        // Walks the face's edges until the first comes round again. The corner numbers fit
        // `m_vertices`, which was filled in the computer's order.
        do {
            corners.push_back(edge->getSourceVertex());
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        addFace(std::move(corners));
    }
}

const Hull& Hull::unitBox() {
    static const Hull box = [] {
        Hull hull;
        for (int corner = 0; corner < 8; ++corner) hull.m_vertices.push_back(cubeCorner(corner));
        hull.measure();
        for (std::vector<int> corners :
             {std::vector{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}})
            hull.addFace(std::move(corners));
        return hull;
    }();
    return box;
}

const btVector3& Hull::farthestAlong(const btVector3& direction) const {
    return farthest(m_vertices, direction);
}

// Sums the cross products of a fan of triangles, then flips the normal if it points towards the
// centre. The unit box's 0, 2, 6, 4 sums to (8, 0, 0) and is flipped to (-1, 0, 0), with offset 1.
// The corners are not reordered, so their winding tells nothing about the outward side.
void Hull::addFace(std::vector<int> corners) {
    const btVector3& origin = m_vertices[corners[0]];
    btVector3 normal(0, 0, 0);
    for (size_t i = 2; i < corners.size(); ++i)
        normal += (m_vertices[corners[i - 1]] - origin).cross(m_vertices[corners[i]] - origin);
    if (normal.fuzzyZero()) return;

    normal.normalize();
    if (normal.dot(origin - m_centre) < 0) normal = -normal;
    m_faces.push_back({normal, normal.dot(farthestAlong(normal)), std::move(corners)});
}

// Adds to `m_centre`, so it must run just once, with at least one vertex stored.
void Hull::measure() {
    m_bounds = {m_vertices[0], m_vertices[0]};
    for (const btVector3& vertex : m_vertices) {
        m_bounds.include(vertex);
        m_centre += vertex / static_cast<btScalar>(m_vertices.size());
    }
}

} // namespace engine::physics
