/*
 * Checks two quick answers of the town's plan against slow ones worked out plainly here. A
 * polyline's nearest point is compared with a walk over its segments, and an occupancy's verdict
 * on an area with a set of one-metre squares. The random points and areas come from fixed seeds,
 * so a failure repeats.
 */
#include "content/town/plan/Planar.h"

#include "content/town/plan/Occupancy.h"
#include "content/town/plan/Terrain.h"

#include "engine/math/Rng.h"

#include <gtest/gtest.h>
#include <set>

namespace content::town {
namespace {

/// Every segment in turn, the first of the nearest kept.
Polyline::Nearest walkedNearest(const std::vector<Vec2>& points, Vec2 point) {
    // The largest float lets the first segment win. With fewer than two points the loop never runs
    // and this is the answer.
    Polyline::Nearest best{0, std::numeric_limits<float>::max()};
    float along = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float share = shareAlong(point, points[i - 1], points[i]);
        const float gap = distance(point, lerp(points[i - 1], points[i], share));
        const float next = along + distance(points[i - 1], points[i]);
        // Strictly less, so on a tie the earlier segment stays; a line that doubles back depends
        // on it.
        if (gap < best.distance) best = {std::lerp(along, next, share), gap};
        along = next;
    }
    return best;
}

TEST(PlanarTest, ALinesNearestPointIsTheOneAWalkOfEverySegmentFinds) {
    // A long winding line that doubles back on itself, so that points lie as near to several of its stretches.
    const Vec2 corners[] = {{-380, -900}, {-300, -120}, {-290, 40},  {-246, 120}, {-300, 300},  {-246, 120},
                            {-212, 510},  {-262, 750},  {-310, 845}, {-672, 990}, {-720, 1120}, {-760, 2400}};
    const Polyline line = Polyline::rounded(corners, 60);
    // The origin, a point far off, then the double-back: (-246, 120) is passed twice, (-300, 300)
    // is its tip and (-273, 210) lies halfway between them.
    std::vector<Vec2> asked{{0, 0}, {-5000, 3000}, {-246, 120}, {-273, 210}, {-300, 300}};
    for (const Vec2 point : line.points()) asked.push_back(point);
    Rng random(5);
    for (int i = 0; i < 2000; ++i) asked.push_back({random.range(-900.f, 100.f), random.range(-1000.f, 2500.f)});
    for (const Vec2 point : asked) {
        const Polyline::Nearest found = line.nearest(point);
        const Polyline::Nearest walked = walkedNearest(line.points(), point);
        // Compared exactly, not nearly: a different choice between tied stretches would show in
        // the distance along the line.
        EXPECT_EQ(found.distance, walked.distance) << point.x << ", " << point.y;
        EXPECT_EQ(found.along, walked.along) << point.x << ", " << point.y;
    }
}

/// The squares of a metre, by their corner from the map's, whose middles the area holds.
std::set<std::pair<int, int>> squaresIn(const Footprint& area) {
    std::set<std::pair<int, int>> squares;
    const Vec2 centre = area.centre - Terrain::kMin;
    // Thirty metres each way is ample: the largest area asked for, 14 by 9 m, reaches about 8.3 m
    // from its centre.
    for (int z = int(centre.y) - 30; z <= int(centre.y) + 30; ++z) {
        for (int x = int(centre.x) - 30; x <= int(centre.x) + 30; ++x) {
            const Vec2 offset = Vec2{float(x) + 0.5f, float(z) + 0.5f} - centre;
            if (std::abs(dot(offset, area.forward)) <= area.depth / 2 &&
                std::abs(turnToRight(area.forward, offset)) <= area.width / 2)
                squares.insert({x, z});
        }
    }
    return squares;
}

TEST(PlanarTest, AnAreaIsFreeWhenNoneOfTheSquaresItHoldsIsTaken) {
    Occupancy occupancy;
    std::set<std::pair<int, int>> taken;
    Rng random(3);
    const auto anArea = [&] {
        // Centres fall in a square of 50 m, crowded enough for the areas to meet the taken ones
        // often.
        const Vec2 centre = Terrain::kMin + Vec2{random.range(10.f, 60.f), random.range(10.f, 60.f)};
        return Footprint{centre, directionOf(random.range(0.f, 360.f)), random.range(0.3f, 14.f),
                         random.range(0.3f, 9.f)};
    };
    for (int i = 0; i < 40; ++i) {
        const Footprint area = anArea();
        occupancy.take(area);
        // Areas may overlap; the set holds a shared square once.
        for (const auto& square : squaresIn(area)) taken.insert(square);
    }
    int free = 0;
    for (int i = 0; i < 3000; ++i) {
        const Footprint area = anArea();
        const bool expected =
            std::ranges::none_of(squaresIn(area), [&](const auto& square) { return taken.contains(square); });
        EXPECT_EQ(occupancy.isFree(area), expected) << area.centre.x << ", " << area.centre.y;
        free += expected;
    }
    // Both answers are asked for often.
    EXPECT_GT(free, 300);
    EXPECT_LT(free, 2700);
}

} // namespace
} // namespace content::town
