#include "content/town/plan/Planar.h"

#include "engine/math/Rng.h"

#include <gtest/gtest.h>

namespace content::town {
namespace {

/// Every segment in turn, the first of the nearest kept.
Polyline::Nearest walkedNearest(const std::vector<Vec2>& points, Vec2 point) {
    Polyline::Nearest best{0, std::numeric_limits<float>::max()};
    float along = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float share = shareAlong(point, points[i - 1], points[i]);
        const float gap = distance(point, lerp(points[i - 1], points[i], share));
        const float next = along + distance(points[i - 1], points[i]);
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
    std::vector<Vec2> asked{{0, 0}, {-5000, 3000}, {-246, 120}, {-273, 210}, {-300, 300}};
    for (const Vec2 point : line.points()) asked.push_back(point);
    Rng random(5);
    for (int i = 0; i < 2000; ++i) asked.push_back({random.range(-900.f, 100.f), random.range(-1000.f, 2500.f)});
    for (const Vec2 point : asked) {
        const Polyline::Nearest found = line.nearest(point);
        const Polyline::Nearest walked = walkedNearest(line.points(), point);
        EXPECT_EQ(found.distance, walked.distance) << point.x << ", " << point.y;
        EXPECT_EQ(found.along, walked.along) << point.x << ", " << point.y;
    }
}

} // namespace
} // namespace content::town
