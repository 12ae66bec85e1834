#include "content/town/model/PlantModels.h"

#include <gtest/gtest.h>
#include <set>

namespace content::town {
namespace {

/// How far a leaf's corner lies outside every box of the obstacle, in metres; 0 inside one.
float outside(Vec3 point, const Obstacle& obstacle) {
    float nearest = math::kMaxFloat;
    for (const Obstacle::Box& box : obstacle.boxes) {
        const Vec3 local = box.pose.inverseTransformPoint(point);
        const Vec3 beyond = maxEach(absEach(local) - box.size / 2, Vec3::zero());
        nearest = std::min(nearest, beyond.length());
    }
    return nearest;
}

/// The leaves are painted in the disc inside each cutout square of the shell and the close-up detail: the points at
/// its rim, along the square's diagonals and to the middles of its sides.
std::vector<Vec3> leavesOf(const Patch& patch) {
    std::vector<Vec3> leaves;
    const auto collect = [&](const MeshData& mesh) {
        if (mesh.subMeshes.size() <= size_t(Pen::kCutoutSlot)) return;
        std::set<uint32_t> corners(mesh.subMeshes[size_t(Pen::kCutoutSlot)].begin(),
                                   mesh.subMeshes[size_t(Pen::kCutoutSlot)].end());
        const std::vector<uint32_t> inOrder(corners.begin(), corners.end());
        for (size_t first = 0; first + 4 <= inOrder.size(); first += 4) {
            Vec3 square[4], middle;
            for (size_t i = 0; i < 4; ++i) middle += (square[i] = mesh.positions[inOrder[first + i]]) / 4;
            for (size_t i = 0; i < 4; ++i) {
                leaves.push_back(middle + (square[i] - middle) / std::sqrt(2.f));
                leaves.push_back((square[i] + square[(i + 1) % 4]) / 2);
            }
        }
    };
    collect(patch.shell);
    for (const Patch::Quarter& quarter : patch.quarters) collect(quarter.mesh);
    return leaves;
}

TEST(PlantModelsTest, ATreesCrownColliderHoldsItsLeaves) {
    const struct {
        Species species;
        float scale;
    } cases[] = {{Species::Broadleaf, 0.61f}, {Species::Broadleaf, 0.83f},  {Species::Broadleaf, 1.6f},
                 {Species::Ipe, 0.72f},       {Species::Eucalyptus, 1},     {Species::Mango, 0.72f},
                 {Species::Mango, 1.6f},      {Species::Flamboyant, 0.72f}, {Species::Flamboyant, 1.25f},
                 {Species::Sapling, 0.72f},   {Species::Sapling, 1}};
    for (const auto& [species, scale] : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(fmt::format("species {} scale {} seed {}", int(species), scale, seed));
            Patch patch({}, Patch::kSide, false);
            const Vec3 foot{3, 1, -2};
            modelPlant({species, foot, scale, seed}, patch, "Tronco");
            ASSERT_EQ(patch.obstacles.size(), 2u);
            const Obstacle& crown = patch.obstacles.back();
            EXPECT_EQ(crown.name, kCrownName);
            // Above its middle no camera comes near.
            float bottom = math::kMaxFloat, top = -math::kMaxFloat;
            for (const Obstacle::Box& box : crown.boxes) {
                bottom = std::min(bottom, box.pose.position.y - box.size.y / 2);
                top = std::max(top, box.pose.position.y + box.size.y / 2);
            }
            float worst = 0, lowest = math::kMaxFloat;
            for (const Vec3 leaf : leavesOf(patch)) {
                if (leaf.y < (bottom + top) / 2) worst = std::max(worst, outside(leaf, crown));
                lowest = std::min(lowest, leaf.y);
            }
            // Over a rider in a wheelie and the camera behind him.
            EXPECT_GT(lowest, foot.y + 3);
            EXPECT_LT(worst, 0.2f * scale);
        }
    }
}

TEST(PlantModelsTest, PalmsAndBushesHaveNoCrownCollider) {
    for (const Species species : {Species::Palm, Species::RoyalPalm, Species::Banana, Species::Bush}) {
        Patch patch({}, Patch::kSide, false);
        modelPlant({species, {}, 1, 7}, patch);
        for (const Obstacle& obstacle : patch.obstacles) EXPECT_NE(obstacle.name, kCrownName);
    }
}

} // namespace
} // namespace content::town
