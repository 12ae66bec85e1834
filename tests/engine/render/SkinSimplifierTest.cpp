/*
 * Tests simplifySkin on a generated arm, a tube bound to two bones, by comparing the lighter mesh
 * with the original. arm() builds the input and bent() poses either mesh at the joint;
 * silhouette() and farthestFrom() then measure how much the shape has changed. The checks cover
 * the triangle count, the vertices that must survive, the outline both straight and bent, and the
 * weight distance that limits which vertices may be joined. Vertices are recognised by exact
 * comparison, which works only because the simplifier keeps original vertices whole and makes no
 * new ones.
 */
#include "engine/render/SkinSimplifier.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using namespace engine;

// These give 61 * 33 = 2013 vertices, as the seam column is stored twice, and 60 * 32 * 2 = 3840
// triangles.
constexpr int kRows = 61, kColumns = 32;
constexpr float kJoint = 0.5f;

float radiusAt(float y) {
    // The radius is 5 cm at both ends and 7 cm at the middle, where the joint is.
    return 0.05f * (1 + 0.4f * std::sin(3.14159265f * y));
}

/// A bulging open tube a metre tall, its last column repeated at u 1 (a seam), bound to a lower bone and an upper one
/// that blend over a band round the joint; its top fifth is a second sub-mesh over the same vertices.
MeshData arm() {
    MeshData mesh;
    for (int row = 0; row < kRows; ++row) {
        const float y = float(row) / float(kRows - 1);
        for (int column = 0; column <= kColumns; ++column) {
            // The modulo gives the last column exactly the angle of the first, so the two share
            // positions bit for bit and differ only in u.
            const float turn = 2 * 3.14159265f * float(column % kColumns) / kColumns;
            const Vec3 out{std::cos(turn), 0, std::sin(turn)};
            mesh.positions.push_back(out * radiusAt(y) + Vec3(0, y, 0));
            mesh.normals.push_back(out);
            mesh.uvs.push_back({float(column) / kColumns, y});
            // The upper bone's share rises from 0 at y 0.4 through 0.5 at the joint to 1 at y 0.6;
            // the lower bone has the rest, so the two sum to 1.
            const float upper = std::clamp((y - (kJoint - 0.1f)) / 0.2f, 0.f, 1.f);
            BoneWeights weights;
            weights.bones = {0, 1, 0, 0};
            weights.weights = {1 - upper, upper, 0, 0};
            mesh.boneWeights.push_back(weights);
        }
    }
    // With identity bind poses the bones act directly in mesh space, which is what bent() relies
    // on.
    mesh.bindPoses = {Mat4::identity(), Mat4::identity()};
    const auto at = [](int row, int column) { return uint32_t(row * (kColumns + 1) + column); };
    for (int row = 0; row + 1 < kRows; ++row) {
        // Row 48 of 60 begins at y 0.8. Its vertices are shared by both sub-meshes, so they form
        // the edge between them.
        std::vector<uint32_t>& into = mesh.triangles(row >= 48 ? 1 : 0);
        for (int column = 0; column < kColumns; ++column) {
            const uint32_t a = at(row, column), b = at(row, column + 1), c = at(row + 1, column),
                           d = at(row + 1, column + 1);
            into.insert(into.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

int triangles(const MeshData& mesh) {
    size_t indices = 0;
    for (const auto& sub : mesh.subMeshes) indices += sub.size();
    return int(indices / 3);
}

/// The upper bone turned 80 degrees about the joint, as an elbow bends.
MeshData bent(MeshData mesh) {
    // Read from right to left: the joint moves to the origin, the turn happens there, and the
    // joint moves back.
    const Mat4 upper =
        Mat4::translate({0, kJoint, 0}) * Mat4::rotate(Quat::euler(80, 0, 0)) * Mat4::translate({0, -kJoint, 0});
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        const BoneWeights& w = mesh.boneWeights[v];
        const Vec3 p = mesh.positions[v];
        // Weight 0 is taken as the lower bone, which does not move, and weight 1 as the upper one,
        // in the order arm() wrote them. Normals stay unturned, as the measurements here read
        // positions alone.
        mesh.positions[v] = p * w.weights[0] + upper.transformPoint(p) * w.weights[1];
    }
    return mesh;
}

/// The cells of a grid over the x-y plane (`side` false) or the z-y plane that the mesh's triangles cover.
std::vector<bool> silhouette(const MeshData& mesh, bool side) {
    constexpr int kCells = 128;
    // The range has room for both poses: straight, the arm reaches y 1; bent, its upper half
    // swings about half a metre out along z. A cell is 1.8 / 128, about 1.4 cm, wide.
    constexpr float kLow = -0.6f, kHigh = 1.2f;
    std::vector<bool> covered(kCells * kCells, false);
    const auto flat = [&](Vec3 p) { return Vec2(side ? p.z : p.x, p.y); };
    for (const auto& sub : mesh.subMeshes) {
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            const Vec2 a = flat(mesh.positions[sub[i]]), b = flat(mesh.positions[sub[i + 1]]),
                       c = flat(mesh.positions[sub[i + 2]]);
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // A triangle seen edge-on covers nothing, and its area is the divisor below.
            if (std::abs(area) < 1e-12f) continue;
            const auto cell = [&](float at) {
                return std::clamp(int((at - kLow) / (kHigh - kLow) * kCells), 0, kCells - 1);
            };
            for (int y = cell(std::min({a.y, b.y, c.y})); y <= cell(std::max({a.y, b.y, c.y})); ++y) {
                for (int x = cell(std::min({a.x, b.x, c.x})); x <= cell(std::max({a.x, b.x, c.x})); ++x) {
                    const Vec2 p{kLow + (float(x) + 0.5f) * (kHigh - kLow) / kCells,
                                 kLow + (float(y) + 0.5f) * (kHigh - kLow) / kCells};
                    // Barycentric coordinates of the cell's centre. Dividing by the signed area
                    // cancels the winding, so triangles facing away count too.
                    const float u = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float v = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    if (u >= 0 && v >= 0 && u + v <= 1) covered[size_t(y * kCells + x)] = true;
                }
            }
        }
    }
    return covered;
}

float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 along = b - a;
    // Clamping keeps the nearest point between the ends. The ends must differ, or the squared
    // length divides by zero.
    const float t = std::clamp(dot(p - a, along) / along.lengthSquared(), 0.f, 1.f);
    return (a + along * t - p).length();
}

/// How far the farthest vertex of `dense` lies from the surface of `light`.
float farthestFrom(const MeshData& dense, const MeshData& light) {
    // Tries every triangle for every vertex, which is slow but needs no assumption about how the
    // meshes correspond. It measures one way only: from the vertices of the dense mesh to the
    // light surface.
    float farthest = 0;
    for (const Vec3 p : dense.positions) {
        float nearest = std::numeric_limits<float>::max();
        for (const auto& sub : light.subMeshes) {
            for (size_t i = 0; i + 2 < sub.size(); i += 3) {
                const Vec3 a = light.positions[sub[i]], b = light.positions[sub[i + 1]],
                           c = light.positions[sub[i + 2]];
                const Vec3 normal = cross(b - a, c - a).normalized();
                const Vec3 onPlane = p - normal * dot(p - a, normal);
                // The point dropped onto the plane is inside when it lies on the inner side of all
                // three edges. Then the height above the plane is the distance; otherwise the
                // nearest edge decides.
                const bool inside = dot(cross(b - a, onPlane - a), normal) >= 0 &&
                                    dot(cross(c - b, onPlane - b), normal) >= 0 &&
                                    dot(cross(a - c, onPlane - c), normal) >= 0;
                const float d =
                    inside ? std::abs(dot(p - a, normal))
                           : std::min({segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
                nearest = std::min(nearest, d);
            }
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

/// Cells that one silhouette covers and the other does not, over the cells of the first.
float silhouetteChange(const MeshData& before, const MeshData& after, bool side) {
    const std::vector<bool> a = silhouette(before, side), b = silhouette(after, side);
    int differ = 0, inside = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Cells gained and cells lost both count, so a shape that merely shifts does not cancel
        // out. Three such cells over a first outline of 150 give 0.02.
        differ += a[i] != b[i];
        inside += a[i];
    }
    return float(differ) / float(inside);
}

TEST(SkinSimplifier, ReachesItsCountWithEveryVertexBoundAsItWas) {
    const MeshData original = arm();
    for (const int target : {1500, 900}) {
        const MeshData light = simplifySkin(original, {.triangles = target, .tolerance = 0.01f});
        ASSERT_TRUE(light.problem().empty()) << light.problem();
        EXPECT_LE(triangles(light), target);
        // Joining two vertices can remove two triangles at once, so the count may land just under
        // the target: for 1500, anything from 1498 to 1500 passes.
        EXPECT_GT(triangles(light), target - 3);
        ASSERT_EQ(light.subMeshes.size(), 2u);
        ASSERT_EQ(light.boneWeights.size(), light.positions.size());
        EXPECT_EQ(light.bindPoses.size(), 2u);

        std::vector<bool> used(light.positions.size(), false);
        for (const auto& sub : light.subMeshes)
            for (const uint32_t v : sub) used[v] = true;
        for (size_t v = 0; v < light.positions.size(); ++v) {
            // Vertices that no triangle uses any more must have been dropped from the arrays.
            EXPECT_TRUE(used[v]) << v;
            const BoneWeights& w = light.boneWeights[v];
            EXPECT_NEAR(w.weights[0] + w.weights[1] + w.weights[2] + w.weights[3], 1, 1e-6f) << v;
            // Each vertex left is one of the original's, whole.
            bool found = false;
            for (size_t o = 0; o < original.positions.size() && !found; ++o)
                found = original.positions[o] == light.positions[v] && original.uvs[o] == light.uvs[v] &&
                        original.normals[o] == light.normals[v] && boneWeightDistance(original.boneWeights[o], w) == 0;
            EXPECT_TRUE(found) << v;
        }
    }
}

TEST(SkinSimplifier, KeepsTheSeamTheBordersAndTheEdgeBetweenSubMeshes) {
    const MeshData original = arm();
    const MeshData light = simplifySkin(original, {.triangles = 600, .tolerance = 0.01f});
    // Texture coordinates serve as names here: each vertex of the arm has a pair of its own, as
    // even the two seam columns differ by u 0 and 1.
    std::set<std::pair<float, float>> kept;
    for (const Vec2 uv : light.uvs) kept.insert({uv.x, uv.y});
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            // The two open ends, the row shared by the sub-meshes and both copies of the seam.
            // Everything else may go.
            const bool mustStay = row == 0 || row == kRows - 1 || row == 48 || column == 0 || column == kColumns;
            const Vec2 uv = original.uvs[size_t(row * (kColumns + 1) + column)];
            if (!mustStay) continue;
            EXPECT_TRUE(kept.contains({uv.x, uv.y})) << row << " " << column;
        }
    }
    // The sub-meshes still meet: no triangle of the top one comes below its first row, nor one of the other above.
    for (const uint32_t v : light.subMeshes[1]) EXPECT_GE(light.uvs[v].y, 0.8f - 1e-5f);
    // Row 48 lies at 0.8 only to within float rounding, hence the small margin.
    for (const uint32_t v : light.subMeshes[0]) EXPECT_LE(light.uvs[v].y, 0.8f + 1e-5f);
}

TEST(SkinSimplifier, KeepsTheSilhouetteStraightAndBent) {
    const MeshData original = arm();
    const MeshData light = simplifySkin(original, {.triangles = 600, .tolerance = 0.003f, .weightTolerance = 0.02f});
    // The tolerances may stop the work before it gets down to 600, so the test asks only for fewer
    // than half of the 3840.
    EXPECT_LT(triangles(light), triangles(original) / 2);
    for (const bool side : {false, true}) {
        EXPECT_LT(silhouetteChange(original, light, side), 0.02f) << side;
        EXPECT_LT(silhouetteChange(bent(original), bent(light), side), 0.02f) << side;
    }
    // Joined across the blend of the two bones, the elbow loses the rows that let it bend round.
    const MeshData careless = simplifySkin(original, {.triangles = 600, .tolerance = 0.003f, .weightTolerance = 1});
    const float kept = farthestFrom(bent(original), bent(light)), lost = farthestFrom(bent(original), bent(careless));
    // Bent, the careful mesh stays within 6 mm, twice its tolerance at rest, while the careless
    // one must be more than twice as far off.
    EXPECT_LT(kept, 0.006f);
    EXPECT_GT(lost, 2 * kept);
}

TEST(SkinSimplifier, StopsAtTheToleranceRatherThanFlattenTheBulge) {
    const MeshData original = arm();
    const MeshData light = simplifySkin(original, {.triangles = 10, .tolerance = 0.002f});
    // Ten triangles cannot be reached within 2 mm: the bulge stands 2 cm proud of the ends, so the
    // tolerance has to win over the count and leave more than 200.
    EXPECT_GT(triangles(light), 10 * 20);
    for (const bool side : {false, true}) EXPECT_LT(silhouetteChange(original, light, side), 0.02f);
}

// Weights are matched by bone and not by slot, so the same pair in another order is at distance 0,
// and the unused slots, which name bone 0 with no weight, add nothing. The values agree with half
// the summed difference per bone: {3, 5} against {5, 7} differs by 0.5 on bone 3 and on bone 7,
// which gives 0.5, and two pairs with nothing in common give 1.
TEST(SkinSimplifier, BoneWeightDistanceCountsEachBoneOnce) {
    BoneWeights a, b;
    a.bones = {3, 5, 0, 0};
    a.weights = {0.5f, 0.5f, 0, 0};
    b.bones = {5, 3, 0, 0};
    b.weights = {0.5f, 0.5f, 0, 0};
    EXPECT_FLOAT_EQ(boneWeightDistance(a, b), 0);
    b.bones = {5, 7, 0, 0};
    EXPECT_FLOAT_EQ(boneWeightDistance(a, b), 0.5f);
    b.bones = {8, 9, 0, 0};
    EXPECT_FLOAT_EQ(boneWeightDistance(a, b), 1);
}

} // namespace
