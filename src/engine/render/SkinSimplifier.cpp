/*
 * Thins a mesh by joining vertices onto neighbours along edges, cheapest first, until the wanted
 * triangle count is reached or no join is allowed. Vertices in one place form a group, and the
 * joins run on groups: locks mark those that must stay, quadrics price the joins and a queue picks
 * the next. No vertex is moved or invented; a triangle's corner only switches to another original
 * vertex, so the output is a renumbered part of the input. Each step of run fills arrays that
 * later ones read, so their order matters.
 */
#include "engine/render/SkinSimplifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <unordered_map>

namespace engine {
namespace {

/// The squared distance to a set of planes, as a symmetric 4 x 4 matrix.
struct Quadric {
    // xx xy xz xw yy yz yw zz zw ww
    std::array<double, 10> m{};

    // Adds the products of (x, y, z, w) with itself, of which the upper half is enough. The plane
    // y = 2 has normal (0, 1, 0) and offset -2; at height 5 that gives 25 - 20 + 4 = 9, the
    // squared distance. The normal must have length 1 for this to hold.
    void addPlane(Vec3 normal, double offset) {
        const double x = normal.x, y = normal.y, z = normal.z, w = offset;
        const std::array<double, 10> plane{x * x, x * y, x * z, x * w, y * y, y * z, y * w, z * z, z * w, w * w};
        for (size_t i = 0; i < m.size(); ++i) m[i] += plane[i];
    }
    // Adding the matrices adds the squared distances, so joined groups pool their planes at a
    // fixed cost.
    Quadric& operator+=(const Quadric& other) {
        for (size_t i = 0; i < m.size(); ++i) m[i] += other.m[i];
        return *this;
    }
    // The mixed terms count twice because one of each symmetric pair is stored. Rounding can leave
    // a result just under zero, which best raises to 0.
    double at(Vec3 p) const {
        const double x = p.x, y = p.y, z = p.z;
        return m[0] * x * x + 2 * m[1] * x * y + 2 * m[2] * x * z + 2 * m[3] * x + m[4] * y * y + 2 * m[5] * y * z +
               2 * m[6] * y + m[7] * z * z + 2 * m[8] * z + m[9];
    }
    double sumAt(const Quadric& other, Vec3 p) const {
        Quadric both = *this;
        both += other;
        return both.at(p);
    }
};

// Corners are vertices, not groups, so they keep their own UVs and normals. Dead triangles stay in
// the list, because the fans refer to triangles by index.
struct Triangle {
    std::array<uint32_t, 3> corners;
    int subMesh;
    bool alive = true;
};

struct Edge {
    int triangles = 0;
    uint32_t first = 0, second = 0; // the vertices of its lower and higher group in the first triangle seen
    int subMesh = 0;
    bool seam = false;
};

// An offer counts only while its version equals the group's current one. The neighbour is not
// stored, since it is looked for again when the offer comes up.
struct Candidate {
    double cost;
    int from;
    uint32_t version;
    // Together with std::greater this makes the queue hand out the lowest cost first.
    bool operator>(const Candidate& other) const { return cost > other.cost; }
};

// Points closer than this share a place: a mirrored half meets its other half within float noise.
constexpr double kWeldStep = 1e-5;
// A collapse may turn no triangle by more than about 60 degrees.
constexpr float kLeastTurnCosine = 0.5f;

// The same for (a, b) and (b, a): groups 7 and 3 put 3 in the high half and 7 in the low one.
// Groups are never negative, so each fits its 32 bits.
uint64_t edgeKey(int a, int b) {
    const auto low = static_cast<uint64_t>(std::min(a, b)), high = static_cast<uint64_t>(std::max(a, b));
    return low << 32 | high;
}

class Simplifier {
public:
    // Keeps references only, so the mesh and the options must outlive the simplifier.
    Simplifier(const MeshData& mesh, const SkinSimplifyOptions& options) : m_mesh(mesh), m_options(options) {}

    MeshData run() {
        weld();
        gatherTriangles();
        lockBordersAndSeams();
        lockShapes();
        buildQuadrics();
        collapseCheapest();
        return output();
    }

private:
    // Rounds each position to a cell of the weld step and gives each cell a group, numbered as
    // first met. Vertices at A, B and A get groups 0, 1 and 0, and group 0 is locked because it
    // holds two vertices.
    void weld() {
        struct Place {
            int64_t x, y, z;
            bool operator==(const Place&) const = default;
        };
        struct Hash {
            // Only spreads the cells over the table. Equality compares all three numbers, so a
            // clash costs time but cannot merge two places.
            size_t operator()(const Place& p) const {
                uint64_t h = static_cast<uint64_t>(p.x) * 0x9E3779B97F4A7C15ull;
                h ^= static_cast<uint64_t>(p.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
                h ^= static_cast<uint64_t>(p.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
                return static_cast<size_t>(h);
            }
        };
        std::unordered_map<Place, int, Hash> groups;
        groups.reserve(m_mesh.positions.size());
        m_group.resize(m_mesh.positions.size());
        for (size_t v = 0; v < m_mesh.positions.size(); ++v) {
            const Vec3 p = m_mesh.positions[v];
            const Place place{std::llround(p.x / kWeldStep), std::llround(p.y / kWeldStep),
                              std::llround(p.z / kWeldStep)};
            const auto [found, added] = groups.try_emplace(place, static_cast<int>(m_place.size()));
            if (added) {
                m_place.push_back(p);
                m_vertexOf.push_back(static_cast<uint32_t>(v));
                m_locked.push_back(false);
            } else if (m_vertexOf[size_t(found->second)] != v) {
                // A seam: the place carries several UVs or normals, which must all stay.
                m_locked[size_t(found->second)] = true;
            }
            m_group[v] = found->second;
        }
        // Sized by group, a count that is known only after the loop.
        m_fans.resize(m_place.size());
        m_absorbed.resize(m_place.size());
        m_dead.assign(m_place.size(), false);
        m_version.assign(m_place.size(), 0);
    }

    void gatherTriangles() {
        for (int sub = 0; sub < std::ssize(m_mesh.subMeshes); ++sub) {
            const std::vector<uint32_t>& indices = m_mesh.subMeshes[size_t(sub)];
            // One or two indices left over at the end are ignored.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const Triangle triangle{{indices[i], indices[i + 1], indices[i + 2]}, sub};
                const int a = m_group[triangle.corners[0]], b = m_group[triangle.corners[1]],
                          c = m_group[triangle.corners[2]];
                const int index = static_cast<int>(m_triangles.size());
                m_triangles.push_back(triangle);
                if (a == b || b == c || a == c) {
                    // Kept as it is, and so is whatever it touches.
                    m_locked[size_t(a)] = m_locked[size_t(b)] = m_locked[size_t(c)] = true;
                    continue;
                }
                // Triangles with two corners in one place are not counted and join no fan, so they
                // come out on top of the wanted number.
                ++m_alive;
                for (const int g : {a, b, c}) m_fans[size_t(g)].push_back(index);
            }
        }
    }

    // An edge is free only when exactly two triangles use it, with the same vertices at both ends
    // and in the same sub-mesh. One triangle means an open border, more than two a branching, and
    // different vertices a break in the attributes. Both ends of such an edge are locked, which
    // keeps its line in place.
    void lockBordersAndSeams() {
        std::unordered_map<uint64_t, Edge> edges;
        edges.reserve(m_triangles.size() * 2);
        for (const Triangle& triangle : m_triangles) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t va = triangle.corners[size_t(k)], vb = triangle.corners[size_t((k + 1) % 3)];
                const int ga = m_group[va], gb = m_group[vb];
                if (ga == gb) continue;
                // Ordered by group, since two triangles that face the same way run along their
                // common edge in opposite directions. Without this each inner edge would look like
                // a seam.
                const uint32_t low = ga < gb ? va : vb, high = ga < gb ? vb : va;
                Edge& edge = edges[edgeKey(ga, gb)];
                if (edge.triangles++ == 0) {
                    edge.first = low;
                    edge.second = high;
                    edge.subMesh = triangle.subMesh;
                } else if (edge.first != low || edge.second != high || edge.subMesh != triangle.subMesh) {
                    edge.seam = true;
                }
            }
        }
        for (const auto& [key, edge] : edges) {
            if (edge.triangles == 2 && !edge.seam) continue;
            // Takes edgeKey apart again: the lower group from the high half, the higher from the
            // low one.
            m_locked[size_t(key >> 32)] = true;
            m_locked[size_t(key & 0xFFFFFFFFu)] = true;
        }
    }

    // Keeps each place that a blend shape moves or whose normal it turns. The double bound in the
    // loops allows for shapes with fewer entries than the mesh, such as one without normals.
    void lockShapes() {
        for (const BlendShape& shape : m_mesh.blendShapes) {
            for (size_t v = 0; v < shape.positions.size() && v < m_group.size(); ++v)
                if (shape.positions[v] != Vec3::zero()) m_locked[size_t(m_group[v])] = true;
            for (size_t v = 0; v < shape.normals.size() && v < m_group.size(); ++v)
                if (shape.normals[v] != Vec3::zero()) m_locked[size_t(m_group[v])] = true;
        }
    }

    // Gives each group the planes of the triangles round it. Normals have length 1, so a sliver
    // weighs as much as a large face.
    void buildQuadrics() {
        m_quadrics.resize(m_place.size());
        for (const Triangle& triangle : m_triangles) {
            const Vec3 a = m_mesh.positions[triangle.corners[0]], b = m_mesh.positions[triangle.corners[1]],
                       c = m_mesh.positions[triangle.corners[2]];
            const Vec3 area = cross(b - a, c - a);
            const float size = area.length();
            // Written this way round so that NaN is skipped too, as well as a triangle without
            // area.
            if (!(size > 0)) continue;
            const Vec3 normal = area / size;
            // This offset makes dot(normal, p) + offset zero for points on the triangle's plane.
            for (const uint32_t corner : triangle.corners)
                m_quadrics[size_t(m_group[corner])].addPlane(normal, -double(dot(normal, a)));
        }
    }

    /// The other groups of the live triangles round a group.
    void neighbours(int group, std::vector<int>& into) const {
        into.clear();
        for (const int t : m_fans[size_t(group)]) {
            const Triangle& triangle = m_triangles[size_t(t)];
            if (!triangle.alive) continue;
            for (const uint32_t corner : triangle.corners) {
                const int g = m_group[corner];
                if (g != group && std::find(into.begin(), into.end(), g) == into.end()) into.push_back(g);
            }
        }
    }

    /// Whether the triangles round `from`, once it stands on `to`, still pass within the tolerance of every vertex that
    /// `from` stands for (itself and those joined into it) and bind it about as it was bound: the weights that the
    /// triangle nearest each would blend at its place, against its own. Measured against the originals, so that a
    /// chain of small steps cannot drift off the surface or across a joint.
    bool fitsWhatItStandsFor(int from, int to, uint32_t into) {
        // Bindings count only when each vertex has one; otherwise distance alone decides.
        const bool skinned = m_mesh.boneWeights.size() == m_mesh.positions.size();
        if (skinned && boneWeightDistance(m_mesh.boneWeights[m_vertexOf[size_t(from)]], m_mesh.boneWeights[into]) >
                           m_options.weightTolerance)
            return false;
        std::vector<std::array<uint32_t, 3>>& after = m_after;
        after.clear();
        for (const int t : m_fans[size_t(from)]) {
            const Triangle& triangle = m_triangles[size_t(t)];
            if (!triangle.alive) continue;
            std::array<uint32_t, 3> corners = triangle.corners;
            bool dies = false;
            for (uint32_t& corner : corners) {
                // Must come before the swap: `into` belongs to `to`, so in the other order each
                // triangle would seem to die. One that already touches `to` folds flat and is left
                // out.
                dies |= m_group[corner] == to;
                if (m_group[corner] == from) corner = into;
            }
            if (!dies) after.push_back(corners);
        }
        // With no triangle left there is nothing to measure against.
        if (after.empty()) return true;
        const auto fits = [&](uint32_t vertex) {
            const Vec3 p = m_mesh.positions[vertex];
            float nearest = std::numeric_limits<float>::max();
            std::array<float, 3> blend{1, 0, 0};
            const std::array<uint32_t, 3>* at = &after.front();
            for (const auto& corners : after) {
                const Vec3 a = m_mesh.positions[corners[0]], b = m_mesh.positions[corners[1]],
                           c = m_mesh.positions[corners[2]];
                const std::array<float, 3> w = nearestBlend(p, a, b, c);
                // Squared, to compare with the squared tolerance below: 0.01 is checked as 0.0001.
                const float d = (a * w[0] + b * w[1] + c * w[2] - p).lengthSquared();
                if (d < nearest) {
                    nearest = d;
                    blend = w;
                    at = &corners;
                }
            }
            if (nearest > m_options.tolerance * m_options.tolerance) return false;
            if (!skinned) return true;
            int used = 0;
            // Three corners with four bones each give at most 12 different bones.
            std::array<std::pair<uint8_t, float>, 12> sum{};
            for (size_t k = 0; k < 3; ++k) {
                const BoneWeights& corner = m_mesh.boneWeights[(*at)[k]];
                for (size_t j = 0; j < 4; ++j) {
                    if (!(corner.weights[j] > 0)) continue;
                    int slot = 0;
                    while (slot < used && sum[size_t(slot)].first != corner.bones[j]) ++slot;
                    if (slot == used) sum[size_t(used++)] = {corner.bones[j], 0.f};
                    // A bone used by several corners gathers in one slot: weights 1 and 0.5,
                    // blended by 0.4 and 0.6, give 0.7.
                    sum[size_t(slot)].second += corner.weights[j] * blend[k];
                }
            }
            const BoneWeights& own = m_mesh.boneWeights[vertex];
            float apart = 0;
            for (int slot = 0; slot < used; ++slot) {
                float w = 0;
                for (size_t j = 0; j < 4; ++j)
                    if (own.bones[j] == sum[size_t(slot)].first) w += own.weights[j];
                apart += std::abs(sum[size_t(slot)].second - w);
            }
            // The loop above went over the blend's bones; this adds those that only the vertex
            // itself has, each at its full weight.
            for (size_t j = 0; j < 4; ++j) {
                bool counted = false;
                for (int slot = 0; slot < used; ++slot) counted |= sum[size_t(slot)].first == own.bones[j];
                if (!counted) apart += own.weights[j];
            }
            // The same measure as boneWeightDistance: 0.7 and 0.3 against 0.5 and 0.5 on the same
            // two bones is 0.2 apart.
            return apart / 2 <= m_options.weightTolerance;
        };
        // The group's own vertex goes first, then those from earlier joins; one that does not fit
        // refuses the join.
        if (!fits(m_vertexOf[size_t(from)])) return false;
        for (const uint32_t v : m_absorbed[size_t(from)])
            if (!fits(v)) return false;
        return true;
    }

    /// The blend of a triangle's corners nearest to a point: its plane's, clamped to the triangle.
    static std::array<float, 3> nearestBlend(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 ab = b - a, ac = c - a, ap = p - a;
        // The products of the edges give the point's weights in the triangle's plane, by solving
        // two equations for v and w.
        const float d00 = dot(ab, ab), d01 = dot(ab, ac), d11 = dot(ac, ac), d20 = dot(ap, ab), d21 = dot(ap, ac);
        const float denominator = d00 * d11 - d01 * d01;
        // A triangle without area has no plane to project onto, so its first corner stands for it.
        if (!(denominator > 0)) return {1, 0, 0};
        float v = (d11 * d20 - d01 * d21) / denominator, w = (d00 * d21 - d01 * d20) / denominator;
        v = std::max(v, 0.f);
        w = std::max(w, 0.f);
        // Past the edge opposite `a` both shrink in proportion: 0.9 and 0.6 become 0.6 and 0.4.
        // The result lies on the triangle, so a distance taken from it may be too long but,
        // rounding aside, not too short.
        if (v + w > 1) {
            const float total = v + w;
            v /= total;
            w /= total;
        }
        return {1 - v - w, v, w};
    }

    /// The vertex of `to` that the triangles along the edge from `from` use.
    uint32_t vertexAlong(int from, int to) const {
        for (const int t : m_fans[size_t(from)]) {
            const Triangle& triangle = m_triangles[size_t(t)];
            if (!triangle.alive) continue;
            for (const uint32_t corner : triangle.corners)
                if (m_group[corner] == to) return corner;
        }
        // With no live triangle between the two, the group's first vertex has to do.
        return m_vertexOf[size_t(to)];
    }

    // Expects m_ring to hold the neighbours of `from`, as best leaves it. The neighbours of `to`
    // go into m_scratch so that the ring survives.
    bool canCollapse(int from, int to) {
        // Joining an edge whose ends share more than the two triangles' far corners would pinch the surface.
        neighbours(to, m_scratch);
        int shared = 0;
        for (const int g : m_ring)
            if (std::find(m_scratch.begin(), m_scratch.end(), g) != m_scratch.end()) ++shared;
        if (shared != 2) return false;

        const Vec3 target = m_place[size_t(to)];
        for (const int t : m_fans[size_t(from)]) {
            const Triangle& triangle = m_triangles[size_t(t)];
            if (!triangle.alive) continue;
            std::array<Vec3, 3> corners;
            bool dies = false;
            for (size_t k = 0; k < 3; ++k) {
                const int g = m_group[triangle.corners[k]];
                dies |= g == to;
                corners[k] = m_mesh.positions[triangle.corners[k]];
            }
            // These fold flat and vanish, so it does not matter how they turn.
            if (dies) continue;
            const Vec3 before = cross(corners[1] - corners[0], corners[2] - corners[0]);
            for (size_t k = 0; k < 3; ++k)
                if (m_group[triangle.corners[k]] == from) corners[k] = target;
            const Vec3 after = cross(corners[1] - corners[0], corners[2] - corners[0]);
            const float sizes = before.length() * after.length();
            // Compares the cosine without dividing by the lengths. A triangle that would lose its
            // area gives a product of 0 and is refused by the first test.
            if (!(sizes > 0) || dot(before, after) < kLeastTurnCosine * sizes) return false;
        }
        return true;
    }

    /// The cheapest join of a free group onto a neighbour within the tolerances.
    std::optional<std::pair<double, int>> best(int from) {
        if (m_locked[size_t(from)] || m_dead[size_t(from)]) return std::nullopt;
        neighbours(from, m_ring);
        std::vector<std::pair<double, int>>& costs = m_costs;
        costs.clear();
        for (const int to : m_ring) {
            // The price is how far the place of `to` lies from the planes of both groups, since
            // that is where the joined group will stand.
            const double cost = m_quadrics[size_t(from)].sumAt(m_quadrics[size_t(to)], m_place[size_t(to)]);
            costs.emplace_back(std::max(cost, 0.0), to);
        }
        // Sorted so that the dearer checks can stop at the first neighbour that passes. Equal
        // costs go to the lower group number, which keeps the choice repeatable.
        std::sort(costs.begin(), costs.end());
        for (const auto& [cost, to] : costs)
            if (canCollapse(from, to) && fitsWhatItStandsFor(from, to, vertexAlong(from, to)))
                return std::make_pair(cost, to);
        return std::nullopt;
    }

    // Raising the version makes older offers of this group stale, even when no new one is found.
    // They stay in the queue and are skipped when they come up.
    void offer(int group) {
        const uint32_t version = ++m_version[size_t(group)];
        if (const auto found = best(group)) m_queue.push({found->first, group, version});
    }

    void collapse(int from, int to) {
        // Looked up before any corner changes or triangle dies, since the search needs a live
        // triangle that touches both groups.
        const uint32_t into = vertexAlong(from, to);
        for (const int t : m_fans[size_t(from)]) {
            Triangle& triangle = m_triangles[size_t(t)];
            if (!triangle.alive) continue;
            bool dies = false;
            for (const uint32_t corner : triangle.corners) dies |= m_group[corner] == to;
            if (dies) {
                // This one had corners on both groups, so the join leaves it without area.
                triangle.alive = false;
                --m_alive;
                continue;
            }
            for (uint32_t& corner : triangle.corners)
                if (m_group[corner] == from) corner = into;
            // Not in this fan before, since a triangle that touched `to` has just died above.
            m_fans[size_t(to)].push_back(t);
        }
        m_fans[size_t(from)].clear();
        m_dead[size_t(from)] = true;
        // From now on `to` is priced against the planes of both, so the cost of earlier joins is
        // not forgotten.
        m_quadrics[size_t(to)] += m_quadrics[size_t(from)];
        std::vector<uint32_t>& absorbed = m_absorbed[size_t(to)];
        // Handed on with all that `from` had absorbed, so a later join of `to` is tested against
        // each of them.
        absorbed.push_back(m_vertexOf[size_t(from)]);
        absorbed.insert(absorbed.end(), m_absorbed[size_t(from)].begin(), m_absorbed[size_t(from)].end());
        m_absorbed[size_t(from)] = {};
        // Live triangles only, so that the fans stay short.
        std::erase_if(m_fans[size_t(to)], [&](int t) { return !m_triangles[size_t(t)].alive; });
        // A list of its own, because offer runs best, which overwrites m_ring.
        std::vector<int> ring;
        neighbours(to, ring);
        offer(to);
        // Their triangles have changed shape and their planes' partner has changed, so their old
        // prices no longer hold.
        for (const int g : ring) offer(g);
    }

    void collapseCheapest() {
        // Locked groups make no offer, but others may still join onto them.
        for (int g = 0; g < std::ssize(m_place); ++g) offer(g);
        // A join usually takes away two triangles, so the count can end one under the target: 101
        // goes to 99 when 100 are wanted.
        while (m_alive > m_options.triangles && !m_queue.empty()) {
            const Candidate top = m_queue.top();
            m_queue.pop();
            if (m_dead[size_t(top.from)] || top.version != m_version[size_t(top.from)]) continue;
            // What was offered may have changed round it since: ask again, and wait in the queue if it costs more.
            const auto found = best(top.from);
            // Dropped for now; a later join beside it offers it again.
            if (!found) continue;
            // The slack keeps rounding from sending an unchanged offer back again and again; the
            // added term does this for a cost of 0, where a factor has no effect.
            if (found->first > top.cost * (1 + 1e-9) + 1e-30) {
                m_queue.push({found->first, top.from, ++m_version[size_t(top.from)]});
                continue;
            }
            collapse(top.from, found->second);
        }
    }

    // Goes over the live triangles twice: first to find the vertices still in use, then to write
    // their new numbers. Sub-meshes keep their places, even one that ends up empty.
    MeshData output() const {
        const size_t count = m_mesh.positions.size();
        std::vector<uint32_t> renumbered(count, std::numeric_limits<uint32_t>::max());
        MeshData result;
        result.subMeshes.resize(m_mesh.subMeshes.size());
        std::vector<uint32_t> kept;
        kept.reserve(count);
        for (const Triangle& triangle : m_triangles) {
            if (!triangle.alive) continue;
            for (const uint32_t corner : triangle.corners) {
                if (renumbered[corner] == std::numeric_limits<uint32_t>::max()) {
                    // Only marks the vertex as seen, so it is kept once; its real number follows
                    // after the sort.
                    renumbered[corner] = 0;
                    kept.push_back(corner);
                }
            }
        }
        // Keeps the vertices in the input's order: if 2, 5 and 9 are left, they become 0, 1 and 2.
        std::sort(kept.begin(), kept.end());
        for (size_t i = 0; i < kept.size(); ++i) renumbered[kept[i]] = static_cast<uint32_t>(i);
        for (const Triangle& triangle : m_triangles) {
            if (!triangle.alive) continue;
            std::vector<uint32_t>& indices = result.subMeshes[size_t(triangle.subMesh)];
            for (const uint32_t corner : triangle.corners) indices.push_back(renumbered[corner]);
        }

        const auto pick = [&](const auto& from, auto& to) {
            // An array without one entry for each vertex, such as an absent one, stays empty in
            // the result.
            if (from.size() != count) return;
            to.reserve(kept.size());
            for (const uint32_t v : kept) to.push_back(from[v]);
        };
        pick(m_mesh.positions, result.positions);
        pick(m_mesh.normals, result.normals);
        pick(m_mesh.tangents, result.tangents);
        pick(m_mesh.colors, result.colors);
        pick(m_mesh.uvs, result.uvs);
        pick(m_mesh.wideUvs, result.wideUvs);
        for (int k = 0; k < MeshData::kExtraUvChannels; ++k)
            pick(m_mesh.extraUvs[size_t(k)], result.extraUvs[size_t(k)]);
        result.extraUvSizes = m_mesh.extraUvSizes;
        pick(m_mesh.boneWeights, result.boneWeights);
        // Copied whole, since the weights still name bones by their old numbers.
        result.bindPoses = m_mesh.bindPoses;
        for (const BlendShape& shape : m_mesh.blendShapes) {
            // Added even when it has no deltas to copy, so shapes keep their numbers.
            BlendShape& copy = result.blendShapes.emplace_back();
            copy.name = shape.name;
            pick(shape.positions, copy.positions);
            pick(shape.normals, copy.normals);
        }
        return result;
    }

    const MeshData& m_mesh;
    const SkinSimplifyOptions& m_options;

    std::vector<int> m_group;         // by vertex
    std::vector<Vec3> m_place;        // by group
    std::vector<uint32_t> m_vertexOf; // by group: its first vertex
    std::vector<bool> m_locked, m_dead;
    // By group: the number of its newest offer.
    std::vector<uint32_t> m_version;
    std::vector<Quadric> m_quadrics;
    std::vector<std::vector<int>> m_fans;          // by group: its live triangles, and maybe some dead ones
    std::vector<std::vector<uint32_t>> m_absorbed; // by group: the vertices of the groups joined into it
    std::vector<Triangle> m_triangles;
    // The live triangles that count towards the target.
    int m_alive = 0;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> m_queue;

    // Working space kept between calls to spare allocations; what it holds is good only until the
    // next call that fills it.
    std::vector<int> m_ring, m_scratch;
    std::vector<std::array<uint32_t, 3>> m_after;
    std::vector<std::pair<double, int>> m_costs;
};

} // namespace

// Half the summed differences over the bones that either side uses. For weights that add up to 1
// it runs from 0, bound alike, to 1, no bone in common. One bone at 1 against that bone and
// another at 0.5 each gives (0.5 + 0.5) / 2 = 0.5.
float boneWeightDistance(const BoneWeights& a, const BoneWeights& b) {
    float sum = 0;
    // Adds up the slots, since one bone may fill more than one of them.
    const auto weightIn = [](const BoneWeights& weights, uint8_t bone) {
        float w = 0;
        for (size_t k = 0; k < 4; ++k)
            if (weights.bones[k] == bone) w += weights.weights[k];
        return w;
    };
    for (size_t k = 0; k < 4; ++k) {
        if (a.weights[k] > 0) {
            // A repeated bone counts once, at its first slot with weight, because weightIn already
            // gives its total.
            bool earlier = false;
            for (size_t j = 0; j < k; ++j) earlier |= a.weights[j] > 0 && a.bones[j] == a.bones[k];
            if (!earlier) sum += std::abs(weightIn(a, a.bones[k]) - weightIn(b, a.bones[k]));
        }
        // Bones with weight in `a` were compared above; this adds those that only `b` uses.
        if (b.weights[k] > 0 && weightIn(a, b.bones[k]) == 0) {
            bool earlier = false;
            for (size_t j = 0; j < k; ++j) earlier |= b.weights[j] > 0 && b.bones[j] == b.bones[k];
            if (!earlier) sum += weightIn(b, b.bones[k]);
        }
    }
    return sum / 2;
}

MeshData simplifySkin(const MeshData& mesh, const SkinSimplifyOptions& options) {
    // Nothing to simplify, so the mesh is returned as a copy with whatever else it holds.
    if (mesh.positions.empty()) return mesh;
    return Simplifier(mesh, options).run();
}

} // namespace engine
