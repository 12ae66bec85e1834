#include "content/town/TownPlan.h"
#include "content/town/buildings/Buildings.h"
#include "content/town/look/Paintings.h"
#include "content/town/model/GroundModel.h"
#include "content/town/model/Pen.h"
#include "content/town/model/PropModels.h"
#include "content/town/model/RoadModel.h"
#include "content/town/model/ShopLights.h"
#include "content/town/model/StairModels.h"
#include "content/town/model/StreetLifeModels.h"
#include "content/town/plan/Lots.h"

#include <gtest/gtest.h>
#include <thread>

namespace content::town {
namespace {

// A corner's stain comes out the same whatever was drawn before it: the faces that meet there, in the same tint or
// another, and the same tint elsewhere.
TEST(TownLook, AVertexIsStainedTheSameWhateverCameBefore) {
    const Vec3 corner{12.5f, 3, -40};
    const std::vector<std::pair<Vec3, Color>> drawn{{corner, Color::hex(0xc8b890)},
                                                    {corner, Color::hex(0xc8b890).scaledRgb(0.8f)},
                                                    {corner, Color::hex(0xc8b890)},
                                                    {{-0.f, 0, 0}, Color::hex(0x8090a0)},
                                                    {{0, 0, 0}, Color::hex(0x8090a0)},
                                                    {corner + Vec3{0, 0.01f, 0}, Color::hex(0xc8b890)},
                                                    {corner, Color::hex(0xc8b890).withAlpha(0.5f)},
                                                    {corner, Color::hex(0xc8b891)},
                                                    {corner, Color::hex(0xc8b890)}};
    const auto colourOf = [](Vec3 at, Color tint) {
        MeshData mesh;
        Pen(mesh).vertex(at, Vec3::up(), {}, {Surface::Plain, tint});
        return mesh.colors.back();
    };
    std::vector<Color> inTurn;
    for (const auto& [at, tint] : drawn) inTurn.push_back(colourOf(at, tint));
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Drawn first on a thread of its own.
        Color alone;
        std::thread([&] { alone = colourOf(drawn[i].first, drawn[i].second); }).join();
        EXPECT_EQ(std::memcmp(&inTurn[i], &alone, sizeof alone), 0) << i;
    }
    EXPECT_NE(inTurn[0], inTurn[1]);
}

// A window shows the inside of the shop that its sign names, not the same shelves for all.
TEST(TownLook, EachKindOfShopShowsAnInsideOfItsOwn) {
    const struct {
        std::string_view sign;
        Surface interior;
    } cases[] = {{"Açougue", Surface::ButcherWindow},         {"Peixaria", Surface::FishWindow},
                 {"Padaria Pão Quente", Surface::CafeWindow}, {"Bar do Tião", Surface::CafeWindow},
                 {"Modas Lili", Surface::ClothesWindow},      {"Barbearia", Surface::SalonWindow},
                 {"Borracharia", Surface::WorkshopWindow},    {"Vidiz Uvo", Surface::OfficeWindow},
                 {"Mercadinho", Surface::ShopWindow}};
    for (const auto& [sign, interior] : cases) EXPECT_EQ(signFor(sign).interior, interior) << sign;
    for (const char* restaurant : kRestaurantNames) EXPECT_EQ(signFor(restaurant).interior, Surface::CafeWindow);
    for (uint32_t pick = 0; pick < 64; ++pick) EXPECT_TRUE(isShopWindow(shopSign(pick).interior)) << pick;

    std::vector<std::vector<Color>> pictures;
    for (int surface = int(Surface::ShopWindow); surface <= int(Surface::OfficeWindow); ++surface) {
        Painting painting;
        paintFacade(Surface(surface), painting);
        for (const std::vector<Color>& other : pictures) EXPECT_NE(painting.color.pixels(), other) << surface;
        pictures.push_back(painting.color.pixels());
    }
}

// Seen from the top of a flight only its treads show, and in one tone they read as a bare ramp: each is darker at its
// back, where the next riser rises, whichever way the flight runs.
TEST(TownLook, AStairsTreadIsDarkerAtItsBackWhicheverWayItRuns) {
    for (const Vec3 way : {Vec3{0, 1.2f, 4}, Vec3{-4, 1.2f, 0}, Vec3{2.8f, 1.6f, -2.8f}}) {
        const Vec3 foot{10, 5, -20};
        Patch patch(planar(foot), Patch::kSide, false);
        modelStairway({.points = {foot, foot + way}}, patch);
        const MeshData& steps = patch.quarters.front().mesh;
        // Each tread's corners, by its height: how far up the flight each lies, and its shade.
        std::map<int, std::vector<std::pair<float, float>>> treads;
        for (size_t i = 0; i < steps.positions.size(); ++i) {
            if (steps.normals[i].y < 0.99f) continue;
            const Vec3 corner = steps.positions[i] - foot;
            treads[int(std::lround(corner.y * 1000))].emplace_back(dot(planar(corner), planar(way).normalized()),
                                                                   steps.colors[i].luma());
        }
        ASSERT_GE(treads.size(), 4u) << way.x << ", " << way.z;
        for (auto& [height, corners] : treads) {
            ASSERT_EQ(corners.size(), 4u);
            std::ranges::sort(corners);
            const float front = corners[0].second + corners[1].second, back = corners[2].second + corners[3].second;
            EXPECT_LT(back, front * 0.85f) << "the tread " << height << " mm up, " << way.x << ", " << way.z;
        }
    }
}

// A bar, and a shop whose window shows a bakery's counter, put two tables with their chairs out before their front,
// clear of the road; no other shop does.
TEST(TownLook, BarsAndBakeriesPutTheirTablesOut) {
    constexpr float kTableTop = 0.72f, kHalfTop = 0.36f;
    const TownPlan& plan = townPlan();
    int bars = 0, bakeries = 0;
    for (const Lot& lot : plan.lots) {
        if (lot.kind != LotKind::Shop) continue;
        Patch patch(planar(lot.front.position), Patch::kSide, false);
        modelLot(lot, patch);
        const Pose front = poseOf(lot.front);
        bool bakery = false;
        std::vector<Vec3> tables;
        const auto look = [&](const MeshData& mesh) {
            for (size_t i = 0; i < mesh.positions.size(); ++i) {
                const auto surface = static_cast<Surface>(math::roundToInt(mesh.colors[i].a * 255) & 127);
                bakery = bakery || surface == Surface::CafeWindow;
                const Vec3 local = front.inverseTransformPoint(mesh.positions[i]);
                // A table's top faces up at its height over the pavement, before the shop's front.
                if (surface != Surface::Plain || mesh.normals[i].y < 0.99f || local.z > 0 ||
                    std::abs(local.y - 0.012f - kTableTop) > 0.003f)
                    continue;
                const auto same = std::ranges::find_if(tables, [&](Vec3 t) { return distance(t, local) < 1.5f; });
                if (same == tables.end()) tables.push_back(local);
            }
        };
        look(patch.shell);
        for (const Patch::Quarter& quarter : patch.quarters) look(quarter.mesh);
        const bool bar = lot.restaurant >= 0;
        SCOPED_TRACE(testing::Message() << "shop at " << lot.front.position.x << ", " << lot.front.position.z
                                        << (bar ? ", a bar" : ""));
        if (!bar && !bakery) {
            EXPECT_TRUE(tables.empty());
            continue;
        }
        (bar ? bars : bakeries) += 1;
        EXPECT_EQ(tables.size(), 2u);
        for (const Vec3 table : tables) {
            const Vec2 at = planar(front.transformPoint(table));
            const RoadNetwork::Nearest road = plan.roads.nearest(at);
            const float fromKerb = std::abs(road.offset) - road.stretch->profile.halfWidth;
            EXPECT_GT(fromKerb, kHalfTop) << "the table reaches over the kerb";
        }
    }
    EXPECT_GT(bars, 3);
    EXPECT_GT(bakeries, 0);
}

// The town's program reads a triangle's cell as one across its corners, and only a shop's light fades its top bit from
// one corner to another: a triangle that mixed two cells would smear the atlas between them, and one that mixed the
// top bit elsewhere would light its windows by halves.
TEST(TownLook, ATrianglesCornersShareTheirCell) {
    const TownPlan& plan = townPlan();
    constexpr int kShopLitCells = kAtlasColumns * kAtlasRows;
    int squares = 0;
    size_t triangles = 0, fading = 0;
    for (const Lot& lot : plan.lots) {
        if (lot.kind != LotKind::Shop || squares == 6) continue;
        ++squares;
        Patch patch(planar(lot.front.position), Patch::kSide, true);
        modelGround(plan.terrain, patch);
        modelRoads(plan, patch);
        modelRoadside(plan.roadside, patch);
        modelStreetLife(plan.streetLife, patch);
        for (const Lot& other : plan.lots) {
            if (!patch.contains(planar(other.front.position))) continue;
            modelLot(other, patch);
            modelShopLight(plan, other, patch);
        }
        for (const Stairway& stairway : plan.stairways) modelStairway(stairway, patch);
        const auto look = [&](const MeshData& mesh) {
            if (mesh.subMeshes.size() <= Pen::kSolidSlot || mesh.colors.size() != mesh.positions.size()) return;
            const std::vector<uint32_t>& solid = mesh.subMeshes[Pen::kSolidSlot];
            for (size_t i = 0; i + 2 < solid.size(); i += 3) {
                std::array<int, 3> codes;
                for (size_t corner = 0; corner < 3; ++corner)
                    codes[corner] = math::roundToInt(mesh.colors[solid[i + corner]].a * 255);
                const bool shopLit = (codes[0] & 127) >= kShopLitCells;
                ++triangles;
                fading += shopLit && (codes[0] != codes[1] || codes[0] != codes[2]);
                for (size_t corner = 1; corner < 3; ++corner) {
                    EXPECT_EQ(codes[corner] & (shopLit ? 127 : 255), codes[0] & (shopLit ? 127 : 255))
                        << "at " << mesh.positions[solid[i]].x << ", " << mesh.positions[solid[i]].z;
                }
            }
        };
        for (const MeshData* mesh : {&patch.shell, &patch.distant, &patch.ground}) look(*mesh);
        for (const Patch::Quarter& quarter : patch.quarters) look(quarter.mesh);
    }
    EXPECT_GT(triangles, 10000u);
    EXPECT_GT(fading, 0u) << "the shops' pools fade";
}

} // namespace
} // namespace content::town
