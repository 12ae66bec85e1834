#include "content/town/TownPlan.h"
#include "content/town/buildings/Parts.h"
#include "content/town/buildings/Weathering.h"
#include "content/town/look/Paintings.h"
#include "content/town/look/Wear.h"
#include "content/town/model/Pen.h"
#include "content/town/model/RoadWear.h"

#include <gtest/gtest.h>

#include <set>

namespace content::town {
namespace {

// The wear's cells come before the signs, and the signs still find room in the atlas that the shader reads.
TEST(TownWear, TheAtlasHoldsTheWearAndEverySign) {
    constexpr int kCells = kAtlasColumns * kAtlasRows;
    for (const Surface cell : {Surface::RoadWear, Surface::WallWear, Surface::StreetArt, Surface::Graffiti}) {
        EXPECT_LT(static_cast<int>(cell), static_cast<int>(Surface::FirstSigns));
        Painting painting;
        paintWear(cell, painting);
        Painting plain;
        EXPECT_NE(painting.color.pixels(), plain.color.pixels()) << static_cast<int>(cell);
    }
    for (uint32_t pick = 0; pick < 64; ++pick) EXPECT_LT(static_cast<int>(shopSign(pick).lettering.surface), kCells);
    EXPECT_LT(static_cast<int>(signFor("PARE").lettering.surface), kCells);
}

// The broad stains come in the vertices' colours, under the headroom that the shader gives back: a white wall stays
// within a byte wherever it stands, or the static batches would clip it and the mesh would take wider colours, and
// the stains differ from place to place.
TEST(TownWear, TheStainsInTheColoursFitInBytesAndVaryAcrossTheTown) {
    MeshData mesh;
    const Pen pen(mesh);
    for (int i = 0; i < 400; ++i) {
        const Vec3 at{static_cast<float>(i % 20) * 7.3f - 70, static_cast<float>(i / 20) * 1.7f,
                      static_cast<float>(i) * 2.9f};
        pen.vertex(at, Vec3::up(), {}, paint(0xffffff, Surface::Plaster));
        pen.vertex(at, Vec3::up(), {}, paint(0x000000, Surface::Plaster));
    }
    float lightest = 0, darkest = 1;
    for (size_t i = 0; i < mesh.colors.size(); i += 2) {
        const Color white = mesh.colors[i], black = mesh.colors[i + 1];
        ASSERT_LE(std::max({white.r, white.g, white.b}), 1) << i;
        ASSERT_EQ(white.r, white.b);
        EXPECT_EQ(black.r, 0);
        lightest = std::max(lightest, white.r);
        darkest = std::min(darkest, white.r);
    }
    EXPECT_GT(lightest - darkest, 0.08f);
    EXPECT_GT(darkest, 0.7f);
}

// A wall's foot is drawn from the damp's rows and the wall above from the plaster's: where they meet, a metre up,
// the two must be the same pixels, and below the tide line the foot must be darker.
TEST(TownWear, TheDampAtAWallsFootJoinsItsPlasterWithoutASeam) {
    Painting damp, plaster;
    paintWear(Surface::WallWear, damp);
    paintMaterial(Surface::Plaster, plaster);
    const int first = static_cast<int>(wear::kDampRow * Painting::kSide);
    const int top = static_cast<int>(wear::kDampHeight / repeatSize(Surface::Plaster).y * Painting::kSide);
    float darker = 0;
    for (int x = 0; x < static_cast<int>(Painting::kSide); ++x) {
        for (const int y : {top - 2, top - 1, top, top + 1}) {
            const Color a = damp.color.pixel(x, first + y), b = plaster.color.pixel(x, y);
            ASSERT_NEAR(a.r, b.r, 1e-4f) << x << ", " << y;
            ASSERT_NEAR(a.g, b.g, 1e-4f) << x << ", " << y;
        }
        EXPECT_EQ(damp.mask.pixel(x, first + top).b, 0) << "the wall's tint reaches the seam";
        darker += plaster.color.pixel(x, 4).r - damp.color.pixel(x, first + 4).r;
    }
    EXPECT_GT(darker / Painting::kSide, 0.05f);
}

// Posters, adverts, graffiti and peeling stand proud of a plastered wall over the same plaster: laid over the damp
// of its foot, they would show a clean patch in it.
TEST(TownWear, MarksOnAWallKeepAboveTheDampOfItsFoot) {
    Patch patch({0, 0}, Patch::kSide, true);
    for (int wall = 0; wall < 40; ++wall) {
        const float z = static_cast<float>(wall) * 1.1f - 22;
        addGardenWall(patch.sketch({{0, 0, z}, 0}, "Muro"), {-20, 0}, {20 - static_cast<float>(wall % 7), 0}, 2.2f,
                      paint(0xa9d6bc, Surface::Plaster));
    }
    size_t marks = 0;
    for (const Patch::Quarter& quarter : patch.quarters) {
        for (size_t i = 0; i < quarter.mesh.positions.size(); ++i) {
            const int cell = math::roundToInt(quarter.mesh.colors[i].a * 255) & 127;
            if (cell != static_cast<int>(Surface::StreetArt) && cell != static_cast<int>(Surface::WallWear)) continue;
            ++marks;
            EXPECT_GE(quarter.mesh.positions[i].y, wear::kDampHeight) << "over the damp";
        }
    }
    EXPECT_GT(marks, 40u);
}

// A street of walled lots, along the world's axes and slanting, as the houses wall their fronts and sides: graffiti
// shows on many of them, in many marks, and no mark comes back on a wall facing the same way within 25 m.
TEST(TownWear, GraffitiAlongAStreetIsVariedAndRepeatsNoMarkNearby) {
    std::vector<WearMark> marks;
    for (int index = 0; index < wear::kGraffitiMarks; ++index) marks.push_back(wear::graffiti(index));
    for (size_t a = 0; a < marks.size(); ++a) {
        EXPECT_TRUE(marks[a].cell == Surface::Graffiti || marks[a].cell == Surface::StreetArt);
        EXPECT_GE(marks[a].min.x, 0);
        EXPECT_LE(marks[a].max.x, 1);
        for (size_t b = 0; b < a; ++b) {
            const bool apart = marks[a].cell != marks[b].cell || marks[a].min.x >= marks[b].max.x - 1e-4f ||
                               marks[b].min.x >= marks[a].max.x - 1e-4f || marks[a].min.y >= marks[b].max.y ||
                               marks[b].min.y >= marks[a].max.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    struct Seen {
        int mark;
        Vec3 at;
        Vec3 facing;
    };
    std::set<int> kinds;
    size_t walls = 0;
    for (const float heading : {0.f, 90.f, 33.f, 211.f}) {
        SCOPED_TRACE(heading);
        Patch patch({0, 0}, Patch::kSide, true);
        const Placement street{{}, heading};
        for (float x = -45; x < 45; x += 11.5f) {
            const Sketch lot = patch.sketch(street.at({x, 0, 0}), "Lote");
            addGardenWall(lot, {-5.7f, 0.2f}, {3, 0.2f}, 2.1f, paint(0xe8d8a8, Surface::Plaster));
            addGardenWall(lot, {-5.7f, 0.35f}, {-5.7f, 18}, 1.8f, paint(0xa9d6bc, Surface::Plaster));
            walls += 2;
        }
        std::vector<Seen> seen;
        for (const Patch::Quarter& quarter : patch.quarters) {
            const MeshData& mesh = quarter.mesh;
            for (size_t i = 0; i < mesh.positions.size(); ++i) {
                const int cell = math::roundToInt(mesh.colors[i].a * 255) & 127;
                for (int mark = 0; mark < wear::kGraffitiMarks; ++mark) {
                    const WearMark& is = marks[static_cast<size_t>(mark)];
                    // A decal's corners run from its mark's lower left to its upper right and on.
                    if (cell == static_cast<int>(is.cell) && i + 2 < mesh.uvs.size() &&
                        distance(mesh.uvs[i], is.min) < 1e-4f && distance(mesh.uvs[i + 2], is.max) < 1e-4f) {
                        seen.push_back({mark, mesh.positions[i], mesh.normals[i]});
                    }
                }
            }
        }
        for (size_t a = 0; a < seen.size(); ++a) {
            kinds.insert(seen[a].mark);
            for (size_t b = 0; b < a; ++b) {
                if (seen[a].mark != seen[b].mark || dot(seen[a].facing, seen[b].facing) < 0.9f) continue;
                EXPECT_GT(distance(seen[a].at, seen[b].at), 25) << "mark " << seen[a].mark << " twice";
            }
        }
        EXPECT_GE(seen.size() * 5, walls / 2) << "graffiti on a fifth of the walls' faces at least";
        walls = 0;
    }
    EXPECT_GE(kinds.size(), 8u);
}

// Every mark lies on the stretch inside one lane, clear of the lines painted between lanes and at the kerb, of every
// other mark, whose depth it would fight for, and of every place that the game marks on the road or the pavement.
TEST(TownWear, RoadMarksStayInTheirLanesAndOffTheMarkers) {
    const TownPlan& plan = townPlan();
    std::vector<Vec2> markers;
    for (const auto* places : {&plan.places, &plan.restaurants, &plan.addresses, &plan.bikeSpots}) {
        for (const Place& place : *places) markers.push_back(planar(place.placement.position));
    }
    size_t marks = 0, atJunctions = 0;
    for (const Stretch& stretch : plan.roads.stretches) {
        const RoadProfile& profile = stretch.profile;
        const std::vector<RoadMark> wear = roadWear(plan, stretch);
        for (const RoadMark& mark : wear) {
            ++marks;
            SCOPED_TRACE(fmt::format("{} at {:.1f} m", stretch.name, mark.fromAlong));
            EXPECT_GE(mark.fromAlong, 0);
            EXPECT_LE(mark.toAlong, stretch.length());
            EXPECT_LT(mark.left, mark.right);
            EXPECT_TRUE(mark.right <= 0 || mark.left >= 0) << "across the centre line";
            const float near = std::min(std::abs(mark.left), std::abs(mark.right));
            const float far = std::max(std::abs(mark.left), std::abs(mark.right));
            EXPECT_GE(near, 0.25f);
            EXPECT_LE(far, profile.halfWidth - 0.4f) << "on the kerb's gutter";
            for (int line = 1; line < profile.lanesEachWay; ++line) {
                const float between = kLaneWidth * static_cast<float>(line);
                EXPECT_FALSE(near < between + 0.1f && far > between - 0.1f) << "over a lane line";
            }
            const float along = (mark.fromAlong + mark.toAlong) / 2;
            for (const Vec2 marker : markers) EXPECT_GT(gapToMark(stretch, mark, marker), 1) << "on a marker";
            atJunctions += along < 20 || along > stretch.length() - 20;
            for (const RoadMark& other : wear) {
                EXPECT_TRUE(&other == &mark || mark.fromAlong >= other.toAlong || mark.toAlong <= other.fromAlong ||
                            mark.left >= other.right || mark.right <= other.left)
                    << "over another mark";
            }
        }
    }
    EXPECT_GT(marks, 500u);
    EXPECT_GT(atJunctions, 100u);
}

} // namespace
} // namespace content::town
