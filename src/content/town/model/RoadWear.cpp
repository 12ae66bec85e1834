#include "content/town/model/RoadWear.h"

#include "content/town/TownPlan.h"

namespace content::town {
namespace {

const Color kAsphaltTint = Color::hex(0x6b6c70);
/// Under the road's paint, which lies 12 mm up, so that the lines stay whole over any mark.
constexpr float kMarkLift = 0.006f;
/// A mark longer than this is laid in pieces, so that it follows the road over a crest or round a bend.
constexpr float kLongestPiece = 3.5f;
/// Room kept round whatever stands or is marked on the road for the game.
constexpr float kMarkerClearance = 1.2f;
/// Cars wait with their front at the stop line, this far from the junction's mouth.
constexpr float kWaiting = kCrossingDepth + 0.5f;
constexpr float kTrenchChance = 0.35f;
/// Across over along, which keeps the oil's pool round.
constexpr float kOilShape = (wear::kOil.max.x - wear::kOil.min.x) / (wear::kOil.max.y - wear::kOil.min.y);

bool isAsphalt(RoadKind kind) {
    return kind != RoadKind::Dirt && kind != RoadKind::Alley;
}

/// The part of a lane, as offsets from the centre line on one side, where a mark stays clear of every line.
Vec2 laneSpan(const RoadProfile& profile, int lane) {
    const float middle = profile.laneOffset(lane);
    return {std::max(middle - kLaneWidth / 2 + 0.2f, 0.3f),
            std::min(middle + kLaneWidth / 2 - 0.2f, profile.halfWidth - 0.45f)};
}

} // namespace

float gapToMark(const Stretch& stretch, const RoadMark& mark, Vec2 point) {
    const RoadSection middle = stretch.sectionAt((mark.fromAlong + mark.toAlong) / 2);
    const Vec2 offset = point - planar(middle.at((mark.left + mark.right) / 2));
    const Vec2 half{(mark.right - mark.left) / 2, (mark.toAlong - mark.fromAlong) / 2};
    const Vec2 local{std::abs(dot(offset, rightOf(middle.forward))), std::abs(dot(offset, middle.forward))};
    return maxEach(local - half, Vec2::zero()).length();
}

namespace {

struct Layout {
    const Stretch& stretch;
    const std::vector<Vec2>& markers;
    Rng& rng;
    std::vector<RoadMark> marks;

    /// A mark `length` long from `along`, `width` wide about `offset`, squeezed into the lane on that side.
    void lay(const WearMark& mark, float along, float length, float offset, float width, int lane) {
        const float side = offset < 0 ? -1.f : 1.f;
        const Vec2 span = laneSpan(stretch.profile, lane);
        width = std::min(width, span.y - span.x);
        const float middle = std::clamp(std::abs(offset), span.x + width / 2, span.y - width / 2);
        const float from = std::max(along, 0.5f), to = std::min(along + length, stretch.length() - 0.5f);
        if (to - from < length * 0.6f) return;
        const float near = side * (middle - width / 2), far = side * (middle + width / 2);
        const RoadMark laid{
            mark, from, to, std::min(near, far), std::max(near, far), rng.chance(0.5f), rng.chance(0.5f)};
        for (const Vec2 marker : markers) {
            if (gapToMark(stretch, laid, marker) < kMarkerClearance) return;
        }
        // Marks one over another would fight for the same depth.
        for (const RoadMark& other : marks) {
            if (from < other.toAlong + 0.1f && to > other.fromAlong - 0.1f &&
                std::min(near, far) < other.right + 0.1f && std::max(near, far) > other.left - 0.1f) {
                return;
            }
        }
        marks.push_back(laid);
    }

    int anyLane() { return static_cast<int>(rng.next() % static_cast<uint32_t>(stretch.profile.lanesEachWay)); }
    float anySide() { return rng.chance(0.5f) ? 1.f : -1.f; }

    /// Mended patches, cracks, manholes and drips, one every fifteen metres or so, and now and then the long patch
    /// over a trench dug along the kerb.
    void alongTheStretch() {
        const RoadProfile& profile = stretch.profile;
        if (stretch.length() > 30 && rng.chance(kTrenchChance)) {
            const int kerbLane = profile.lanesEachWay - 1;
            const float length = rng.range(6, std::min(14.f, stretch.length() - 16));
            lay(wear::kMended, rng.range(8, stretch.length() - 8 - length), length,
                anySide() * (laneSpan(profile, kerbLane).y - 0.4f), rng.range(0.6f, 0.9f), kerbLane);
        }
        for (float along = 6; along < stretch.length() - 6; along += 4) {
            const float roll = rng.value();
            const float side = anySide();
            const int lane = anyLane();
            const float wheelTrack = profile.laneOffset(lane) + anySide() * 0.8f;
            if (roll < 0.08f) {
                lay(wear::kMended, along, rng.range(1.2f, 3.4f), side * wheelTrack, rng.range(1, 2), lane);
            } else if (roll < 0.11f && profile.pavementWidth > 0) {
                lay(wear::kManhole, along, 0.95f, side * (profile.laneOffset(lane) + rng.range(-0.6f, 0.6f)), 0.95f,
                    lane);
            } else if (roll < 0.25f) {
                lay(wear::kCracks, along, rng.range(1.8f, 3.4f), side * wheelTrack, rng.range(1.6f, 2.4f), lane);
            } else if (roll < 0.3f) {
                // Under a car parked at the kerb.
                const int kerbLane = profile.lanesEachWay - 1;
                const float width = rng.range(0.7f, 1);
                lay(wear::kOil, along, width / kOilShape, side * laneSpan(profile, kerbLane).y, width, kerbLane);
            }
        }
    }

    /// Before a junction, in each lane that comes into it, the band of drips down its middle where the cars wait.
    void beforeTheJunction(bool atStart) {
        if (stretch.length() < 30) return;
        const float side = atStart ? -1.f : 1.f;
        const auto from = [&](float out, float length) { return atStart ? out : stretch.length() - out - length; };
        for (int lane = 0; lane < stretch.profile.lanesEachWay; ++lane) {
            const float middle = stretch.profile.laneOffset(lane);
            const float length = rng.range(3, 4.5f);
            lay(wear::kDrips, from(kWaiting + rng.range(-0.3f, 0.5f), length), length,
                side * (middle + rng.range(-0.15f, 0.15f)), rng.range(0.9f, 1.2f), lane);
        }
    }
};

std::vector<Vec2> markersOf(const TownPlan& plan) {
    std::vector<Vec2> markers;
    for (const std::vector<Place>* places : {&plan.places, &plan.restaurants, &plan.addresses, &plan.bikeSpots}) {
        for (const Place& place : *places) markers.push_back(planar(place.placement.position));
    }
    return markers;
}

} // namespace

std::vector<RoadMark> roadWear(const TownPlan& plan, const Stretch& stretch) {
    if (!isAsphalt(stretch.kind) || stretch.length() < 12) return {};
    const std::vector<Vec2> markers = markersOf(plan);
    const Vec3 start = stretch.sections.front().centre;
    Rng rng(static_cast<uint64_t>(std::abs(start.x * 131 + start.z * 977)) + 1);
    Layout layout{stretch, markers, rng, {}};
    layout.beforeTheJunction(true);
    layout.beforeTheJunction(false);
    layout.alongTheStretch();
    return std::move(layout.marks);
}

void drawRoadMark(const Pen& pen, const Stretch& stretch, const RoadMark& mark) {
    const int pieces = std::max(1, static_cast<int>(std::ceil((mark.toAlong - mark.fromAlong) / kLongestPiece)));
    const float uLeft = mark.flipAcross ? mark.mark.max.x : mark.mark.min.x;
    const float uRight = mark.flipAcross ? mark.mark.min.x : mark.mark.max.x;
    const float vFrom = mark.flipAlong ? mark.mark.max.y : mark.mark.min.y;
    const float vTo = mark.flipAlong ? mark.mark.min.y : mark.mark.max.y;
    const Finish finish{mark.mark.cell, kAsphaltTint};
    for (int piece = 0; piece < pieces; ++piece) {
        const float start = static_cast<float>(piece) / static_cast<float>(pieces);
        const float end = static_cast<float>(piece + 1) / static_cast<float>(pieces);
        const RoadSection from = stretch.sectionAt(math::lerp(mark.fromAlong, mark.toAlong, start));
        const RoadSection to = stretch.sectionAt(math::lerp(mark.fromAlong, mark.toAlong, end));
        const Vec3 normal = cross(to.centre - from.centre, from.at(mark.right) - from.at(mark.left)).normalized();
        const float v0 = math::lerp(vFrom, vTo, start), v1 = math::lerp(vFrom, vTo, end);
        const uint32_t first = pen.vertex(from.at(mark.left, kMarkLift), normal, {uLeft, v0}, finish);
        pen.vertex(to.at(mark.left, kMarkLift), normal, {uLeft, v1}, finish);
        pen.vertex(to.at(mark.right, kMarkLift), normal, {uRight, v1}, finish);
        pen.vertex(from.at(mark.right, kMarkLift), normal, {uRight, v0}, finish);
        pen.triangle(first, first + 1, first + 2);
        pen.triangle(first, first + 2, first + 3);
    }
}

} // namespace content::town
