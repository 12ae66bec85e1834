#include "content/town/model/Patch.h"

#include <gtest/gtest.h>

namespace content::town {
namespace {

TEST(PatchTest, AShellInQuarterRunsKeepsItsTrianglesAndWhatCastsFirst) {
    MeshData mesh;
    mesh.positions = {{1, 0, 1},   {4, 0, 1},   {1, 3, 4},   {4, 0, 4},  {-4, 0, -4},
                      {-1, 0, -4}, {-1, 3, -1}, {-1, 0, -1}, {3, 0, -1}, {3, 0, 1}};
    // Two walls that cast, above both and below both; then ground beside the first, and a strip across the middle
    // line whose middle lies at x above and z below. A cut-out below both.
    mesh.triangles(Pen::kSolidSlot) = {0, 2, 1, 4, 6, 5, 1, 2, 3, 7, 9, 8};
    mesh.triangles(Pen::kCutoutSlot) = {4, 5, 7};

    const std::vector<std::vector<Mesh::IndexRun>> runs = inQuarterRuns(mesh, {0, 0}, 6);
    // Round the square from below both; the ground the other way round.
    EXPECT_EQ(mesh.subMeshes[Pen::kSolidSlot], (std::vector<uint32_t>{4, 6, 5, 0, 2, 1, 1, 2, 3, 7, 9, 8}));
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

} // namespace
} // namespace content::town
