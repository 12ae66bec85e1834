#include "content/town/plan/Sites.h"
#include "content/town/sites/SiteModels.h"

#include <gtest/gtest.h>

namespace content::town {
namespace {

// Where a car of his stands in a garage: a metre and three quarters either side of the middle, facing out, as wide as
// the box that must be empty for it to appear, and as long as the longest car, whose tail reaches 2.9 m behind it.
constexpr float kSpotAside = 1.75f;
constexpr Vec3 kCarHalf{1.05f, 0.8f, 2.95f};
constexpr float kFloorClear = 0.05f;

// The garage is furnished (a workbench's top, tyres), and nothing it is furnished with stands in either spot.
TEST(Garage, IsFurnishedAndKeepsBothSpotsClear) {
    Patch patch({0, 0}, Patch::kSide, false);
    addGarage(patch.sketch({{0, 0, 0}, 0}, "Garagem"), paint(0x8cb8dc, Surface::Plaster));
    int benchTop = 0, tyre = 0, inSpots = 0;
    const auto look = [&](const MeshData& mesh) {
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 p = mesh.positions[i];
            const Color c = mesh.colors[i];
            const bool inside = std::abs(p.x) < kGarageSize.x / 2 && std::abs(p.z) < kGarageSize.z / 2;
            if (inside && p.z > kCarHalf.z && std::abs(p.y - 0.93f) < 0.01f) ++benchTop;
            if (inside && p.y < 1 && c.r < 0.2f && c.g < 0.2f && c.b < 0.2f) ++tyre;
            const float aside = std::abs(std::abs(p.x) - kSpotAside);
            if (aside < kCarHalf.x && std::abs(p.z) < kCarHalf.z && p.y > kFloorClear && p.y < 2 * kCarHalf.y + 0.15f)
                ++inSpots;
        }
    };
    look(patch.shell);
    for (const Patch::Quarter& quarter : patch.quarters) look(quarter.mesh);
    EXPECT_GT(benchTop, 0) << "a workbench at the back";
    EXPECT_GT(tyre, 0) << "tyres in a corner";
    EXPECT_EQ(inSpots, 0) << "corners of its fittings inside a car's spot";
}

} // namespace
} // namespace content::town
