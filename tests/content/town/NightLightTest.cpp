#include "content/town/TownPlan.h"
#include "content/town/model/LeafLight.h"
#include "content/town/model/RoadModel.h"
#include "content/town/model/ShopLights.h"

#include <gtest/gtest.h>

namespace content::town {
namespace {

// The pool before a shop is the pavement itself drawn again a hair higher, lit at night: it must lie on the pavement,
// between the kerb and the lot, in the pavement's own cell and repeats, or it shows by day as a seam, floats or sinks.
TEST(NightLight, AShopsPoolLiesOnThePavementAsThePavementIsDrawn) {
    const TownPlan& plan = townPlan();
    constexpr int kShopLitCells = kAtlasColumns * kAtlasRows;
    size_t pools = 0, lit = 0;
    for (const Lot& lot : plan.lots) {
        Patch patch(planar(lot.front.position), Patch::kSide, false);
        modelShopLight(plan, lot, patch);
        const MeshData& mesh = patch.shell;
        if (mesh.positions.empty()) continue;
        ASSERT_TRUE(lot.kind == LotKind::Shop || lot.kind == LotKind::Tower);
        ASSERT_EQ(mesh.positions.size(), 8u);
        ++pools;
        const Finish pavement = pavementAt(plan, planar(lot.front.position));
        const Vec2 repeat = repeatSize(pavement.surface);
        const RoadNetwork::Nearest road = plan.roads.nearest(planar(lot.front.position));
        const RoadProfile& profile = road.stretch->profile;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 point = mesh.positions[i];
            // Where on its stretch the point lies: on a bend, off the centre line, not where it squarely projects.
            RoadSection section = road.section;
            for (int step = 0; step < 8; ++step) {
                const Vec3 across = section.at(road.offset);
                section = road.stretch->sectionAt(section.along + dot(section.forward, planar(point) - planar(across)));
            }
            const float offset = turnToRight(section.forward, planar(point) - planar(section.centre));
            const float fromKerb = std::abs(offset) - profile.halfWidth;
            EXPECT_GT(fromKerb, 0.2f);
            EXPECT_LT(fromKerb, profile.pavementWidth + 0.05f);
            // A hair over the pavement, and under the rain's puddles, which lie 18 mm over the ground.
            EXPECT_NEAR(point.y - section.at(offset, kKerbHeight).y, 0.012f, 0.004f);
            EXPECT_NEAR(mesh.uvs[i].x * repeat.x, fromKerb, 0.05f) << "repeats as the pavement does across";
            EXPECT_NEAR(std::remainder(mesh.uvs[i].y * repeat.y - section.along, repeat.y), 0, 0.05f);
            EXPECT_GT(mesh.normals[i].y, 0.95f);
            const int code = math::roundToInt(mesh.colors[i].a * 255);
            EXPECT_EQ((code & 127) - kShopLitCells, static_cast<int>(pavement.surface));
            if (code >= 128) {
                ++lit;
                EXPECT_GT(fromKerb, profile.pavementWidth - 0.05f) << "lit at the back, by the shop";
            }
        }
        // Seen from above, every triangle faces up as the pavement's do.
        for (size_t t = 0; t + 2 < mesh.subMeshes[Pen::kSolidSlot].size(); t += 3) {
            const auto& index = mesh.subMeshes[Pen::kSolidSlot];
            const Vec3 a = mesh.positions[index[t]], b = mesh.positions[index[t + 1]], c = mesh.positions[index[t + 2]];
            EXPECT_GT(cross(b - a, c - a).y, 0) << "clockwise from above";
        }
    }
    EXPECT_GT(pools, 40u);
    EXPECT_EQ(lit, 2 * pools);

    // Each pool's glass, which the puddles mirror: at the back of the same pavement, over it, facing the road.
    const std::vector<ShopWindow> windows = litShopWindows(plan);
    EXPECT_EQ(windows.size(), pools);
    for (const ShopWindow& window : windows) {
        const RoadNetwork::Nearest road = plan.roads.nearest(planar(window.centre));
        ASSERT_TRUE(road.stretch);
        EXPECT_NEAR(std::abs(road.offset), road.stretch->profile.outerWidth(), 0.5f);
        EXPECT_GT(dot(window.facing, planar(road.section.centre) - planar(window.centre)),
                  0.95f * std::abs(road.offset));
        EXPECT_NEAR(window.centre.y - road.section.at(road.offset, kKerbHeight).y, 1.45f, 0.3f);
        EXPECT_GT(window.halfWidth, 1);
    }
}

// Leaves near a lamp's head are given its light, those below it more than those over its hood, and nothing beyond
// its reach or drawn solid is touched, since the solid cells read their alpha as the atlas's cell.
TEST(NightLight, LeavesNearALampTakeItsLightAndNothingElseChanges) {
    LampPost lamp;
    lamp.foot = {{0, 0, 0}, 0};
    const Vec3 head = lamp.head();
    Patch patch({0, 0}, Patch::kSide, false);
    const Pen pen(patch.shell);
    const auto leaf = [&](Vec3 at) {
        const uint32_t first = pen.cutoutVertex(at, Vec3::up(), {0, 0}, Cutout{}, Color::white());
        pen.cutoutVertex(at + Vec3{1, 0, 0}, Vec3::up(), {1, 0}, Cutout{}, Color::white());
        pen.cutoutVertex(at + Vec3{0, 1, 0}, Vec3::up(), {0, 1}, Cutout{}, Color::white());
        pen.triangle(first, first + 1, first + 2, Pen::kCutoutSlot);
        return first;
    };
    const uint32_t below = leaf(head + Vec3{0, -3, 1}), over = leaf(head + Vec3{0, 1.5f, 1});
    const uint32_t far = leaf(head + Vec3{30, -3, 0});
    pen.floor({-1, -1}, {1, 1}, head.y - 2.5f, paint(0xffffff, Surface::Plaster));
    const std::vector<Color> solid(patch.shell.colors.begin() + far + 3, patch.shell.colors.end());
    const LampPost lamps[] = {lamp};
    lightCutoutsByLamps(lamps, patch);
    const std::vector<Color>& colors = patch.shell.colors;
    EXPECT_LT(colors[below].a, 0.5f);
    EXPECT_GT(colors[over].a, colors[below].a) << "the hood shades what is over it";
    EXPECT_LT(colors[over].a, 1);
    EXPECT_EQ(colors[far].a, 1);
    EXPECT_EQ(std::vector<Color>(colors.begin() + far + 3, colors.end()), solid);
}

} // namespace
} // namespace content::town
