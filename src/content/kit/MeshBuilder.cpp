/*
 * Builds and edits triangle meshes held as one vertex array plus an index list per slot. Most
 * edits change the vertices in place and return the builder; those that add geometry go through
 * `append`, which shifts the incoming indices past the vertices already there. Mirroring and
 * flipping must change winding and normals together, as the two are stored separately.
 * `smoothNormals`, `removeFaces` and `compact` renumber vertices, so an index kept from before
 * them no longer holds.
 */
#include "content/kit/MeshBuilder.h"

#include "content/kit/Welding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace content {

namespace {

constexpr int kKeepSlots = -1;
constexpr MeshBuilder::Index kNoIndex = std::numeric_limits<MeshBuilder::Index>::max();
// Compared with the length of a cross product, which is twice the triangle's area.
constexpr float kLeastDoubleArea = 1e-10f;

/// Unlike the engine's `normalized`, this keeps the direction of very short vectors such as small faces' normals.
Vec3 unit(Vec3 v) {
    const float size = v.length();
    return size > 0.f ? v / size : v;
}

/// One corner of one triangle, weighted by its angle so that normals do not depend on how quads were split.
struct Corner {
    // Points into a slot's index list so that `smoothNormals` can rewrite it; the slots must not
    // grow or shrink while corners exist.
    MeshBuilder::Index* index;
    Vec3 faceNormal;
    float angle;
};

std::vector<Corner> cornersOf(MeshBuilder& mesh) {
    std::vector<Corner> corners;
    corners.reserve(static_cast<size_t>(mesh.triangleCount()) * 3);
    for (auto& indices : mesh.slots) {
        for (size_t first = 0; first < indices.size(); first += 3) {
            const auto at = [&](size_t corner) { return mesh.vertices[indices[first + corner % 3]].position; };
            const Vec3 edges[3] = {unit(at(1) - at(0)), unit(at(2) - at(1)), unit(at(0) - at(2))};
            const Vec3 normal = unit(cross(at(1) - at(0), at(2) - at(0)));
            for (size_t corner = 0; corner < 3; ++corner) {
                // One edge leaves the corner and the other arrives at it, so the negated dot
                // product is the cosine of the inner angle. The upper clamp keeps the angle at
                // 0.014 radians or more, so that a needle-thin corner still has some weight.
                const float cosine = -dot(edges[corner], edges[(corner + 2) % 3]);
                corners.push_back({&indices[first + corner], normal, std::acos(std::clamp(cosine, -1.f, 0.9999f))});
            }
        }
    }
    return corners;
}

} // namespace

// Asking for slot 3 of an empty builder creates slots 0 to 3. Growth can move the lists, so an
// earlier reference to a slot may dangle. `slot` must not be negative.
std::vector<MeshBuilder::Index>& MeshBuilder::slotAt(int slot) {
    if (slot >= static_cast<int>(slots.size())) slots.resize(static_cast<size_t>(slot) + 1);
    return slots[static_cast<size_t>(slot)];
}

MeshBuilder::Index MeshBuilder::addVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<Index>(vertices.size() - 1);
}

void MeshBuilder::addTriangle(Index a, Index b, Index c, int slot) {
    auto& indices = slotAt(slot);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Splits along the diagonal from a to c; the corners must run round the outline, clockwise from
// the front, for both halves to face the same way.
void MeshBuilder::addQuad(Index a, Index b, Index c, Index d, int slot) {
    addTriangle(a, b, c, slot);
    addTriangle(a, c, d, slot);
}

MeshBuilder& MeshBuilder::addFace(const std::vector<Vec3>& corners, int slot, Color color) {
    if (corners.size() < 3) return *this;
    Vec3 normal;
    // Summing the whole fan gives a sound normal even when the first three corners lie on one
    // line.
    for (size_t i = 2; i < corners.size(); ++i) normal += cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    normal = unit(normal);
    const Vec3 along = unit(corners[1] - corners[0]);
    // This points away from the face, so v is zero or negative inside it. Corners (0,0,0),
    // (0,2,0), (3,2,0) face -z, and the third gets the UV (2, -3).
    const Vec3 across = cross(along, normal);
    const auto first = static_cast<Index>(vertices.size());
    for (const Vec3& corner : corners) {
        addVertex({corner, normal, {dot(corner - corners[0], along), dot(corner - corners[0], across)}, color});
    }
    for (Index i = 2; i < corners.size(); ++i) addTriangle(first, first + i - 1, first + i, slot);
    return *this;
}

void MeshBuilder::append(const MeshBuilder& other, int intoSlot) {
    // Inserting a vector's own range into itself is not allowed, so a builder added to itself is
    // copied first.
    if (&other == this) return append(MeshBuilder(other), intoSlot);
    const auto base = static_cast<Index>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (size_t slot = 0; slot < other.slots.size(); ++slot) {
        auto& indices = slotAt(intoSlot == kKeepSlots ? static_cast<int>(slot) : intoSlot);
        for (const Index index : other.slots[slot]) indices.push_back(base + index);
    }
}

MeshBuilder& MeshBuilder::add(const MeshBuilder& other) {
    append(other, kKeepSlots);
    return *this;
}

MeshBuilder& MeshBuilder::add(const MeshBuilder& other, int slot) {
    append(other, slot);
    return *this;
}

MeshBuilder& MeshBuilder::move(Vec3 offset) {
    for (Vertex& vertex : vertices) vertex.position += offset;
    return *this;
}

MeshBuilder& MeshBuilder::rotate(Quat rotation) {
    // The three turned axes are worked out once, and each vector is then a weighted sum of them.
    // Normals can take the same turn because a rotation keeps right angles.
    const Vec3 x = rotation * Vec3{1.f, 0.f, 0.f};
    const Vec3 y = rotation * Vec3{0.f, 1.f, 0.f};
    const Vec3 z = rotation * Vec3{0.f, 0.f, 1.f};
    const auto turned = [&](Vec3 v) { return x * v.x + y * v.y + z * v.z; };
    for (Vertex& vertex : vertices) {
        vertex.position = turned(vertex.position);
        vertex.normal = turned(vertex.normal);
    }
    return *this;
}

MeshBuilder& MeshBuilder::rotate(float x, float y, float z) {
    return rotate(Quat::euler(x, y, z));
}

MeshBuilder& MeshBuilder::scale(Vec3 factors) {
    // One or three negative factors mirror the shape; two amount to a half turn and leave the
    // winding alone.
    const bool mirrors = factors.x * factors.y * factors.z < 0.f;
    // The cofactors stand in for the inverse, so that flattening one axis to zero divides by nothing.
    const Vec3 cofactors =
        Vec3{factors.y * factors.z, factors.x * factors.z, factors.x * factors.y} * (mirrors ? -1.f : 1.f);
    for (Vertex& vertex : vertices) {
        vertex.position = vertex.position * factors;
        // Normals scale inversely to positions. With factors (2,1,1) the cofactors are (1,2,2), so
        // a normal along (1,1,0) turns to (1,2,0), square to the stretched slope.
        vertex.normal = unit(vertex.normal * cofactors);
    }
    if (mirrors) reverseWinding();
    return *this;
}

MeshBuilder& MeshBuilder::scale(float factor) {
    return scale({factor, factor, factor});
}

MeshBuilder& MeshBuilder::deform(const std::function<Vec3(Vec3)>& moveTo) {
    for (Vertex& vertex : vertices) vertex.position = moveTo(vertex.position);
    return *this;
}

MeshBuilder& MeshBuilder::addMirrorX() {
    // The copy is needed because `scale` works in place. Vertices on x = 0 end up twice, once for
    // each half.
    return add(MeshBuilder(*this).scale({-1.f, 1.f, 1.f}));
}

// Leaves the normals alone; callers turn those themselves.
void MeshBuilder::reverseWinding() {
    for (auto& indices : slots) {
        for (size_t first = 0; first < indices.size(); first += 3) std::swap(indices[first + 1], indices[first + 2]);
    }
}

MeshBuilder& MeshBuilder::flip() {
    reverseWinding();
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    return *this;
}

MeshBuilder& MeshBuilder::addBackFaces(float thickness) {
    // Flipping first makes the copy's normals point backwards, so inflating pushes it behind the
    // original. The other order would put it in front.
    return add(MeshBuilder(*this).flip().inflate(thickness));
}

MeshBuilder& MeshBuilder::inflate(float distance) {
    // Vertices that share a position but not a normal, as at a hard edge, move apart and open a
    // gap.
    for (Vertex& vertex : vertices) vertex.position += vertex.normal * distance;
    return *this;
}

MeshBuilder& MeshBuilder::toSlot(int slot) {
    std::vector<Index> all;
    for (const auto& indices : slots) all.insert(all.end(), indices.begin(), indices.end());
    slots.clear();
    // Lower slots come back empty: `toSlot(2)` leaves three slots, with everything in the last.
    slotAt(slot) = std::move(all);
    return *this;
}

MeshBuilder& MeshBuilder::tint(Color color) {
    for (Vertex& vertex : vertices) vertex.color = vertex.color * color;
    return *this;
}

MeshBuilder& MeshBuilder::tint(const std::function<Color(const Vertex&)>& colorOf) {
    for (Vertex& vertex : vertices) vertex.color = vertex.color * colorOf(vertex);
    return *this;
}

MeshBuilder& MeshBuilder::setUv(Vec2 uv) {
    for (Vertex& vertex : vertices) vertex.uv = uv;
    return *this;
}

MeshBuilder& MeshBuilder::remapUv(Vec2 min, Vec2 max) {
    for (Vertex& vertex : vertices) {
        // With min (0.5, 0) and max (1, 0.5), the UV (0.5, 1) becomes (0.75, 0.5). Nothing is
        // clamped, so repeating UVs land outside the rectangle.
        vertex.uv = {min.x + (max.x - min.x) * vertex.uv.x, min.y + (max.y - min.y) * vertex.uv.y};
    }
    return *this;
}

MeshBuilder& MeshBuilder::boxUv(float metresPerRepeat) {
    for (Vertex& vertex : vertices) {
        const Vec3 n = vertex.normal;
        const Vec3 p = vertex.position / metresPerRepeat;
        // Reads the stored normals, so they must be right beforehand. On a tie between y and a
        // sideways axis the vertex counts as a wall.
        if (std::abs(n.y) > std::max(std::abs(n.x), std::abs(n.z))) {
            vertex.uv = {p.x, p.z};
        } else if (std::abs(n.x) > std::abs(n.z)) {
            // Opposite walls run u in opposite directions, so that a picture is not mirrored on
            // one of them.
            vertex.uv = {n.x > 0.f ? p.z : -p.z, p.y};
        } else {
            vertex.uv = {n.z > 0.f ? -p.x : p.x, p.y};
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::smoothNormals(float creaseDegrees) {
    // Must come before welding, since it renumbers the vertices. A triangle without area has no
    // direction to add to a normal.
    removeFaces([](Vec3, Vec3 normal) { return dot(normal, normal) == 0.f; });
    const std::vector<Index> pointOf = weldPositions(vertices);
    const std::vector<Corner> corners = cornersOf(*this);

    // A counting sort brings the corners at each welded point together.
    std::vector<Index> firstAt(vertices.size() + 1, 0);
    // Counts go one place up, so that after the running sum point p owns the range from
    // `firstAt[p]` to `firstAt[p + 1]`. Points with 2, 0 and 3 corners give {0, 2, 2, 5}. Placing
    // the corners moves `nextAt` along and leaves those ranges intact.
    for (const Corner& corner : corners) ++firstAt[pointOf[*corner.index] + 1];
    std::partial_sum(firstAt.begin(), firstAt.end(), firstAt.begin());
    std::vector<Index> nextAt = firstAt;
    std::vector<const Corner*> sorted(corners.size());
    for (const Corner& corner : corners) sorted[nextAt[pointOf[*corner.index]]++] = &corner;

    // At zero degrees the cosine is 1, and rounding could make a face fail the test against its
    // own normal. The cap, about a quarter of a degree, lets it always count itself.
    const float leastCosine = std::min(std::cos(creaseDegrees * engine::math::kDegToRad), 0.99999f);
    std::vector<Vertex> result;
    std::vector<Index> sourceOf;
    result.reserve(vertices.size());
    for (size_t point = 0; point < vertices.size(); ++point) {
        const size_t firstResult = result.size();
        for (Index i = firstAt[point]; i < firstAt[point + 1]; ++i) {
            Vec3 sum;
            for (Index j = firstAt[point]; j < firstAt[point + 1]; ++j) {
                const Corner& other = *sorted[j];
                // Each corner compares the others with its own face, not with a running average.
                // At the default 50 degrees the limit is about 0.64, so a cube's faces, with a dot
                // product of 0, stay apart.
                if (dot(sorted[i]->faceNormal, other.faceNormal) >= leastCosine) sum += other.faceNormal * other.angle;
            }
            const Vec3 normal = unit(sum);
            const Index source = *sorted[i]->index;
            size_t match = firstResult;
            // A new vertex is shared only by corners from the same old vertex, which keeps UV and
            // colour seams, and with normals within about 1.8 degrees.
            while (match < result.size() &&
                   (sourceOf[match] != source || dot(result[match].normal, normal) < 0.9995f)) {
                ++match;
            }
            if (match == result.size()) {
                result.push_back({vertices[source].position, normal, vertices[source].uv, vertices[source].color});
                sourceOf.push_back(source);
            }
            *sorted[i]->index = static_cast<Index>(match);
        }
    }
    // Swapped in only now, because the loop reads positions, UVs and colours from the old array.
    vertices = std::move(result);
    return *this;
}

MeshBuilder& MeshBuilder::removeFaces(const std::function<bool(Vec3 centre, Vec3 normal)>& test) {
    for (auto& indices : slots) {
        size_t kept = 0;
        for (size_t first = 0; first < indices.size(); first += 3) {
            const Vec3 a = vertices[indices[first]].position;
            const Vec3 b = vertices[indices[first + 1]].position;
            const Vec3 c = vertices[indices[first + 2]].position;
            const Vec3 area = cross(b - a, c - a);
            // Triangles too small to have a direction reach the test with a zero normal, which is
            // how `smoothNormals` finds them.
            if (test((a + b + c) / 3.f, area.length() > kLeastDoubleArea ? unit(area) : Vec3{})) continue;
            // `kept` never passes `first`, so writing into the same list does not overwrite
            // triangles still to be read.
            for (size_t corner = 0; corner < 3; ++corner) indices[kept++] = indices[first + corner];
        }
        indices.resize(kept);
    }
    return compact();
}

MeshBuilder& MeshBuilder::compact() {
    // Vertices in the order the triangles first use them, moved within their own memory: a second array as large,
    // for a town's piece some megabytes, was mapped and handed back on every call.
    std::vector<Index> newIndex(vertices.size(), kNoIndex);
    Index used = 0;
    for (auto& indices : slots) {
        for (Index& index : indices) {
            // The first use hands out the next number. With five vertices and the triangle 4, 2,
            // 0, those become 0, 1 and 2, and the unused 1 and 3 become 3 and 4.
            if (newIndex[index] == kNoIndex) newIndex[index] = used++;
            index = newIndex[index];
        }
    }
    // The unused go after the used, in their order, to be cut off.
    Index unused = used;
    for (Index& to : newIndex)
        if (to == kNoIndex) to = unused++;
    // Each vertex swapped straight to its place, along the cycles of the permutation.
    for (Index at = 0; at < newIndex.size(); ++at) {
        // Each swap puts one vertex in its final place, so the total work is linear. This needs a
        // full permutation, which is why unused vertices were numbered too.
        while (newIndex[at] != at) {
            const Index to = newIndex[at];
            std::swap(vertices[at], vertices[to]);
            std::swap(newIndex[at], newIndex[to]);
        }
    }
    vertices.resize(used);
    return *this;
}

int MeshBuilder::triangleCount() const {
    size_t count = 0;
    for (const auto& indices : slots) count += indices.size() / 3;
    return static_cast<int>(count);
}

Bounds MeshBuilder::bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    // Vertices that no triangle uses still count.
    Vec3 low = vertices.front().position;
    Vec3 high = low;
    for (const Vertex& vertex : vertices) {
        low = minEach(low, vertex.position);
        high = maxEach(high, vertex.position);
    }
    return Bounds::fromMinMax(low, high);
}

} // namespace content
