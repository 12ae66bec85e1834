#include "content/town/model/Patch.h"

#include <gtest/gtest.h>

#include <set>

namespace content::town {
namespace {

TEST(PatchTest, AShellInRunsKeepsItsTrianglesAndWhatCastsFirst) {
    MeshData mesh;
    mesh.positions = {{1, 0, 1},   {4, 0, 1},   {1, 3, 4},   {4, 0, 4},  {-4, 0, -4},
                      {-1, 0, -4}, {-1, 3, -1}, {-1, 0, -1}, {3, 0, -1}, {3, 0, 1}};
    // Two walls that cast, above both and below both; then ground beside the first, and a strip across the middle
    // line whose middle lies at x above and z below. A cut-out below both.
    mesh.triangles(Pen::kSolidSlot) = {0, 2, 1, 4, 6, 5, 1, 2, 3, 7, 9, 8};
    mesh.triangles(Pen::kCutoutSlot) = {4, 5, 7};

    const std::vector<std::vector<Mesh::IndexRun>> runs = inRuns(mesh, {0, 0}, 10, 2, 6);
    // Round the square from below both, then above in z, above in both and above in x; the ground the other way.
    EXPECT_EQ(mesh.subMeshes[Pen::kSolidSlot], (std::vector<uint32_t>{4, 6, 5, 0, 2, 1, 7, 9, 8, 1, 2, 3}));
    EXPECT_EQ(mesh.subMeshes[Pen::kCutoutSlot], (std::vector<uint32_t>{4, 5, 7}));
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[Pen::kSolidSlot].size(), 4u);
    for (size_t run = 0; run < 4; ++run) {
        const Mesh::IndexRun& each = runs[Pen::kSolidSlot][run];
        EXPECT_EQ(each.end, 3 * (run + 1));
        for (size_t corner = each.end - 3; corner < each.end; ++corner)
            EXPECT_TRUE(each.bounds.contains(mesh.positions[mesh.subMeshes[Pen::kSolidSlot][corner]]));
    }
    EXPECT_EQ(runs[Pen::kSolidSlot][1].bounds, Bounds::fromMinMax({1, 0, 1}, {4, 3, 4}));
    ASSERT_EQ(runs[Pen::kCutoutSlot].size(), 1u);
    EXPECT_EQ(runs[Pen::kCutoutSlot][0].end, 3u);
}

TEST(PatchTest, RunsGoFromEachCellToOneBesideIt) {
    // A small triangle in each of the 16 cells of a square of 40 m.
    MeshData mesh;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            const Vec3 corner{static_cast<float>(x * 10 - 15), 0, static_cast<float>(z * 10 - 15)};
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(), {corner, corner + Vec3{1, 0, 0}, corner + Vec3{0, 0, 1}});
            mesh.triangles(0).insert(mesh.triangles(0).end(), {first, first + 2, first + 1});
        }
    const std::vector<Mesh::IndexRun> runs = inRuns(mesh, {0, 0}, 40, 4, 48)[0];
    ASSERT_EQ(runs.size(), 16u);
    std::set<std::pair<int, int>> cells;
    for (size_t run = 0; run < runs.size(); ++run) {
        const Vec3 at = runs[run].bounds.min();
        cells.emplace(static_cast<int>(at.x), static_cast<int>(at.z));
        if (run > 0) {
            EXPECT_FLOAT_EQ((at - runs[run - 1].bounds.min()).length(), 10) << "run " << run;
        }
    }
    EXPECT_EQ(cells.size(), 16u);
}

} // namespace
} // namespace content::town
