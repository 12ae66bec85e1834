#include "content/town/plan/Hillside.h"

#include "content/town/TownPlan.h"
#include "content/town/plan/Occupancy.h"
#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Terrain.h"

#include <algorithm>

namespace content::town {
namespace {

/// A slope that the favela's houses climb, with a ragged edge.
struct FavelaSlope {
    uint64_t seed;
    Vec2 middle;
    Vec2 reach;
    /// What lies beyond these stays bare, whatever the noise.
    Vec2 lowest;
};
/// The hill that the favela spreads over, wider than the old one and up past the fence onto the rim, and the hill
/// behind the beach, whose face towards the sea the favela climbs from the coast road as it does in the start
/// screen's art.
constexpr FavelaSlope kSlopes[] = {
    {7107, {600, 1195}, {300, 215}, {305, 990}},
    {7109, {-150, 872}, {118, 112}, {-290, 770}},
};
constexpr const FavelaSlope& kBeachSlope = kSlopes[1];
/// Metres from the waterline where the beach's houses may begin, behind the coast road's verge.
constexpr float kBeachSetBack = 62;
constexpr float kPitch = 3.4f;
/// A house on ground that falls more than this across it would stand on stilts.
constexpr float kSteepest = 5;

constexpr float kStairStep = 2;
// Where the stairs start decides which houses stand by the alleys: at this spacing the police map keeps clear of the
// favela's lamp posts and the mission cars still find room round every bike spot on the hill.
constexpr float kStairPitch = 32;
constexpr float kLongestStairway = 110;
constexpr float kBeachStairPitch = 22;

/// Below 1 on the slope, whose edge is ragged.
float reachOn(const FavelaSlope& slope, Vec2 point) {
    const Vec2 offset = point - slope.middle;
    const float reach = Vec2{offset.x / slope.reach.x, offset.y / slope.reach.y}.length();
    // Well outside, whatever the noise.
    if (point.x <= slope.lowest.x || point.y <= slope.lowest.y || reach > 1.25f) return math::kMaxFloat;
    return reach / (0.95f + 0.14f * landNoise(point / 34));
}

/// Below 1 on one of the favela's slopes.
float hillReachAt(Vec2 point) {
    float nearest = math::kMaxFloat;
    for (const FavelaSlope& slope : kSlopes) nearest = std::min(nearest, reachOn(slope, point));
    return nearest;
}

bool onHill(Vec2 point) {
    return hillReachAt(point) < 1;
}

bool onSlope(const FavelaSlope& slope, Vec2 point) {
    return reachOn(slope, point) < 1;
}

Vec2 uphillAt(const Terrain& terrain, Vec2 point) {
    return {terrain.heightAt(point + Vec2{3, 0}) - terrain.heightAt(point - Vec2{3, 0}),
            terrain.heightAt(point + Vec2{0, 3}) - terrain.heightAt(point - Vec2{0, 3})};
}

/// Climbs the steepest way from `foot`, keeping off the roads, until the slope or the hill gives out.
Stairway climb(const Terrain& terrain, Vec2 foot, Vec2 away) {
    // The ground is level for some metres beside an alley: the stairs leave it straight, then find the slope.
    constexpr float kStraightOut = 10;
    Stairway stairway;
    Vec2 here = foot;
    Vec2 heading = away;
    for (float length = 0; length < kLongestStairway; length += kStairStep) {
        stairway.points.push_back(terrain.groundAt(here));
        const Vec2 uphill = uphillAt(terrain, here);
        if (length >= kStraightOut) {
            if (uphill.length() < 0.25f) break;
            // Bends gently towards the steepest way, as paths worn into a hill do.
            heading = (heading * 2 + uphill.normalized()).normalized();
        }
        const Vec2 next = here + heading * kStairStep;
        const bool inside = next.x < TownPlan::kFenceMax.x - 8 && next.y < TownPlan::kFenceMax.y - 8;
        // Ends at the next alley, or at the crest.
        const bool acrossRoad = length > kStraightOut && terrain.sampleAt(next).fromRoad < 1;
        const bool falls = length > kStraightOut && terrain.heightAt(next) < terrain.heightAt(here) + 0.1f;
        if (!onHill(next) || !inside || acrossRoad || falls) break;
        here = next;
    }
    return stairway;
}

/// The favela's stairs climb from its alleys; the beach's slope has none, and rises gently from the kerbs of the
/// roads round it, so its stairs leave those and stand closer.
void layStairwaysUp(const FavelaSlope& slope, const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy,
                    std::vector<Stairway>& stairways) {
    const bool beach = &slope == &kBeachSlope;
    for (const Stretch& stretch : roads.stretches) {
        if ((stretch.kind == RoadKind::Alley) == beach) continue;
        const float pitch = beach ? kBeachStairPitch : kStairPitch;
        for (float along = pitch / 2; along < stretch.length() - 8; along += pitch) {
            for (const bool right : {true, false}) {
                const RoadSection section = right ? stretch.sectionAt(along) : stretch.sectionAt(along).reversed();
                const Vec2 out = rightOf(section.forward);
                const Vec2 foot = planar(section.at(stretch.profile.outerWidth() + 0.5f));
                // Only where the ground rises away from the alley, beyond its level verge.
                const Vec2 uphill = uphillAt(terrain, foot + out * 14);
                if (dot(uphill, out) < (beach ? 0.35f : 0.6f) || !onSlope(slope, foot)) continue;
                Stairway stairway = climb(terrain, foot, out);
                if (stairway.points.size() < 8 || stairway.points.back().y < stairway.points.front().y + 3) continue;
                const bool clear = std::ranges::all_of(stairway.points, [&](Vec3 point) {
                    return distance(planar(point), foot) < 5 || terrain.sampleAt(planar(point)).fromRoad < 1 ||
                           occupancy.isFree(planar(point), 0.5f);
                });
                if (!clear) continue;
                for (size_t i = 1; i < stairway.points.size(); ++i) {
                    const Vec2 from = planar(stairway.points[i - 1]), to = planar(stairway.points[i]);
                    occupancy.take({(from + to) / 2, (to - from).normalized(), stairway.width + 1, kStairStep + 1});
                }
                // The lots along a street may reach a metre into what is taken.
                for (const Vec3 point : stairway.points) {
                    occupancy.take({planar(point), {0, 1}, stairway.width + 2, stairway.width + 2});
                }
                stairways.push_back(std::move(stairway));
            }
        }
    }
}

void buildSlope(const FavelaSlope& slope, const Terrain& terrain, Occupancy& occupancy, std::vector<Lot>& lots) {
    Rng rng(slope.seed);
    const Vec2 low = slope.middle - slope.reach, high = slope.middle + slope.reach;
    for (float z = low.y; z < high.y; z += kPitch) {
        for (float x = low.x; x < high.x; x += kPitch) {
            const Vec2 point{x + rng.range(-1.f, 1.f), z + rng.range(-1.f, 1.f)};
            const float width = rng.range(5, 7.5f), depth = rng.range(5.5f, 7.5f);
            const int storeys = rng.rangeInt(1, 4);
            const float turn = rng.range(-8.f, 8.f);
            const uint32_t seed = rng.next();
            if (reachOn(slope, point) >= 1 || point.x > Terrain::kMax.x - 6 || point.y > Terrain::kMax.y - 6) continue;
            // Off the sand and the coast road's verge.
            if (terrain.sampleAt(point).inland < kBeachSetBack) continue;
            const float heading = headingOf(uphillAt(terrain, point)) + turn;
            Plot plot{{terrain.groundAt(point), heading}, width, depth};
            const Footprint area = plot.footprint();
            float lowest = plot.front.position.y, highest = lowest;
            for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                const float height = terrain.heightAt(area.toWorld(corner.x * width / 2, corner.y * depth / 2));
                lowest = std::min(lowest, height);
                highest = std::max(highest, height);
            }
            if (highest - lowest > kSteepest || !occupancy.isFree(area.grown(0.7f))) continue;
            // The floor is cut level with the ground at the back, so that the front stands out over the slope.
            plot.front.position.y = highest + 0.15f;
            occupancy.take(area);
            Lot lot{plot, LotKind::Shack, storeys, seed, false};
            // One that the fence runs through can still be bumped into from inside.
            const Vec2 fenceMax = TownPlan::kFenceMax;
            lot.reachable = area.centre.x - area.radius() < fenceMax.x && area.centre.y - area.radius() < fenceMax.y;
            lots.push_back(lot);
        }
    }
}

} // namespace

float builtUpAt(Vec2 point) {
    return easeBetween(1.05f, 0.8f, hillReachAt(point));
}

std::vector<Stairway> layStairways(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy) {
    std::vector<Stairway> stairways;
    layStairwaysUp(kSlopes[0], roads, terrain, occupancy, stairways);
    return stairways;
}

void buildHillside(const Terrain& terrain, Occupancy& occupancy, std::vector<Lot>& lots) {
    buildSlope(kSlopes[0], terrain, occupancy, lots);
}

void buildBeachHillside(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy, std::vector<Lot>& lots,
                        std::vector<Stairway>& stairways) {
    layStairwaysUp(kBeachSlope, roads, terrain, occupancy, stairways);
    buildSlope(kBeachSlope, terrain, occupancy, lots);
}

} // namespace content::town
