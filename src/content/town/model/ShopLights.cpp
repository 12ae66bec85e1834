#include "content/town/model/ShopLights.h"

#include "content/town/TownPlan.h"
#include "content/town/model/RoadModel.h"

#include <array>
#include <optional>

namespace content::town {
namespace {

/// Over the pavement and over a lot's front where a bend makes it overlap the pavement, as the lane paint lies over the
/// road: under the rain's puddles, which lie 18 mm over the ground and would be lost beneath it.
constexpr float kLift = 0.012f;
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

/// Where the pool is drawn: the stretch's side, and along it where the light fades in and out across the front, from
/// the lot's left.
struct Frontage {
    RoadNetwork::Nearest road;
    float side = 1;
    std::array<float, 4> alongs{};
};

std::optional<Frontage> litFrontage(const TownPlan& plan, const Lot& lot) {
    if (!hasLitFront(lot) || !lot.onRoad || lot.width < kNarrowest) return std::nullopt;
    const RoadNetwork::Nearest road = plan.roads.nearest(planar(lot.front.position));
    if (!road.stretch) return std::nullopt;
    const RoadProfile& profile = road.stretch->profile;
    if (profile.pavementWidth < 1.5f || std::abs(std::abs(road.offset) - profile.outerWidth()) > 0.5f) {
        return std::nullopt;
    }
    Frontage front{road, road.offset > 0 ? 1.f : -1.f};
    const float half = lot.width / 2 - kSideMargin;
    const float columns[] = {-half, -half + kSideFade, half - kSideFade, half};
    for (size_t i = 0; i < front.alongs.size(); ++i) {
        const Vec2 point = planar(lot.front.toWorld({columns[i], 0, 0}));
        front.alongs[i] = road.section.along + dot(road.section.forward, point - planar(road.section.centre));
        if (front.alongs[i] < 0 || front.alongs[i] > road.stretch->length()) return std::nullopt;
    }
    return front;
}

} // namespace

std::vector<ShopWindow> litShopWindows(const TownPlan& plan) {
    // The glass and the sign over it, from a little over the pavement.
    constexpr float kMiddle = 1.45f, kHalfHeight = 1.25f;
    std::vector<ShopWindow> windows;
    for (const Lot& lot : plan.lots) {
        const std::optional<Frontage> front = litFrontage(plan, lot);
        if (!front) continue;
        const RoadProfile& profile = front->road.stretch->profile;
        const RoadSection& section = front->road.section;
        windows.push_back({section.at(front->side * profile.outerWidth(), kKerbHeight + kMiddle),
                           -front->side * rightOf(section.forward), lot.width / 2 - kSideMargin, kHalfHeight});
    }
    return windows;
}

void modelShopLight(const TownPlan& plan, const Lot& lot, Patch& patch) {
    const std::optional<Frontage> front = litFrontage(plan, lot);
    if (!front) return;
    const RoadNetwork::Nearest& road = front->road;
    const RoadProfile& profile = road.stretch->profile;
    const float side = front->side;
    const Finish pavement = pavementAt(plan, planar(lot.front.position));
    const Vec2 repeat = repeatSize(pavement.surface);

    // Across the front, where the light is full between the two fades; rows from the back of the pavement, lit, to
    // near the kerb, dark.
    const float across[] = {profile.pavementWidth, kKerbMargin};
    std::array<float, 4> alongs = front->alongs;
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
