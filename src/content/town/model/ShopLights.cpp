#include "content/town/model/ShopLights.h"

#include "content/town/TownPlan.h"
#include "content/town/model/RoadModel.h"

namespace content::town {
namespace {

/// Over the pavement and over a lot's front where a bend makes it overlap the pavement.
constexpr float kLift = 0.02f;
/// The pool fades out this far inside the lot's edges, so that two shops' pools never overlap.
constexpr float kSideMargin = 0.2f;
constexpr float kSideFade = 1.4f;
/// Its light fades towards the kerb, and stops short of it.
constexpr float kKerbMargin = 0.25f;
constexpr float kNarrowest = 2 * (kSideMargin + kSideFade) + 0.5f;

bool hasLitFront(const Lot& lot) {
    return lot.kind == LotKind::Shop ||
           (lot.kind == LotKind::Tower && districtAt(planar(lot.front.position)) != District::Seafront);
}

} // namespace

void modelShopLight(const TownPlan& plan, const Lot& lot, Patch& patch) {
    if (!hasLitFront(lot) || !lot.onRoad || lot.width < kNarrowest) return;
    const RoadNetwork::Nearest road = plan.roads.nearest(planar(lot.front.position));
    if (!road.stretch) return;
    const RoadProfile& profile = road.stretch->profile;
    if (profile.pavementWidth < 1.5f || std::abs(std::abs(road.offset) - profile.outerWidth()) > 0.5f) return;
    const float side = road.offset > 0 ? 1.f : -1.f;
    const Finish pavement = pavementAt(plan, planar(lot.front.position));
    const Vec2 repeat = repeatSize(pavement.surface);

    // Across the front from the lot's left, where the light is full between the two fades; rows from the back of the
    // pavement, lit, to near the kerb, dark.
    const float half = lot.width / 2 - kSideMargin;
    const float columns[] = {-half, -half + kSideFade, half - kSideFade, half};
    const float across[] = {profile.pavementWidth, kKerbMargin};
    std::array<float, 4> alongs{};
    for (size_t i = 0; i < alongs.size(); ++i) {
        const Vec2 point = planar(lot.front.toWorld({columns[i], 0, 0}));
        alongs[i] = road.section.along + dot(road.section.forward, point - planar(road.section.centre));
        if (alongs[i] < 0 || alongs[i] > road.stretch->length()) return;
    }
    // A pavement's quads run from the lower section to the higher on the right, and the other way on the left.
    if ((alongs.front() > alongs.back()) != (side < 0)) {
        std::ranges::reverse(alongs);
    }

    const Pen pen = patch.worldSketch(planar(lot.front.position)).shell;
    std::array<uint32_t, 8> vertices{};
    for (size_t i = 0; i < alongs.size(); ++i) {
        const RoadSection section = road.stretch->sectionAt(alongs[i]);
        // Shaded as the pavement's own quads are, so that by day nothing tells the pool from them.
        const Vec3 ahead =
            (road.stretch->sectionAt(alongs[i] + 0.5f).centre - road.stretch->sectionAt(alongs[i] - 0.5f).centre) *
            side;
        const Vec3 outwards = section.at(side * profile.outerWidth()) - section.at(side * profile.halfWidth);
        const Vec3 normal = cross(ahead, outwards).normalized();
        for (size_t row = 0; row < 2; ++row) {
            const float fromKerb = across[row];
            const Vec3 position = section.at(side * (profile.halfWidth + fromKerb), kKerbHeight + kLift);
            const bool lit = row == 0 && i > 0 && i + 1 < alongs.size();
            vertices[i * 2 + row] =
                pen.shopLitVertex(position, normal, Vec2{fromKerb, section.along} / repeat, pavement, lit);
        }
    }
    for (size_t i = 0; i + 1 < alongs.size(); ++i) {
        const uint32_t kerbFrom = vertices[i * 2 + 1], backFrom = vertices[i * 2];
        const uint32_t kerbTo = vertices[i * 2 + 3], backTo = vertices[i * 2 + 2];
        pen.triangle(kerbFrom, kerbTo, backTo);
        pen.triangle(kerbFrom, backTo, backFrom);
    }
}

} // namespace content::town
