#include "content/town/plan/Hillside.h"

#include "content/town/TownPlan.h"
#include "content/town/plan/Occupancy.h"
#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Terrain.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <span>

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
constexpr float kBeachStairPitch = 24;
/// Round the foot of the beach's hill, where no road runs: they meet at the top, so farther apart than the kerbs'.
constexpr float kFootStairPitch = 60;
/// Alleys leave a stairway this far apart up it, each way, and climb across the slope to the next path.
constexpr float kAlleyPitch = 22;
/// Degrees off the steepest way.
constexpr float kAlleySlant = 55;
/// A path that comes this near one laid before it runs into it.
constexpr float kJoinReach = 8;
/// From a path's middle to just past its low wall, where one that joins it ends.
constexpr float kBesideWall = 1.4f;
/// No house on the beach's hill stands further than this from the middle of a path, so that none stands where
/// nobody could walk to it.
constexpr float kFarthestFromPath = 16;
/// Where the paths leave the slope's ground beyond that, a spur runs to it from the nearest, on this grid.
constexpr float kSpurGrid = 3;
/// The ground of the water tank that the hill's houses share, at its top.
constexpr float kTankGround = 5;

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

/// Keeps a stairway's ground from the houses.
/// `besideLots` where the lots along a street may reach a metre into what is taken.
void takeGround(const Stairway& stairway, Occupancy& occupancy, bool besideLots) {
    for (size_t i = 1; i < stairway.points.size(); ++i) {
        const Vec2 from = planar(stairway.points[i - 1]), to = planar(stairway.points[i]);
        occupancy.take({(from + to) / 2, (to - from).normalized(), stairway.width + 1, kStairStep + 1});
    }
    if (!besideLots) return;
    for (const Vec3 point : stairway.points) {
        occupancy.take({planar(point), {0, 1}, stairway.width + 2, stairway.width + 2});
    }
}

/// Where `stairway` crosses nothing already built, but what lies within `exempt` of its ends.
bool crossesNothing(const Stairway& stairway, const Terrain& terrain, const Occupancy& occupancy, float footExempt,
                    float headExempt) {
    const Vec2 foot = planar(stairway.points.front()), head = planar(stairway.points.back());
    return std::ranges::all_of(stairway.points, [&](Vec3 point) {
        return distance(planar(point), foot) < footExempt || distance(planar(point), head) < headExempt ||
               terrain.sampleAt(planar(point)).fromRoad < 1 || occupancy.isFree(planar(point), 0.5f);
    });
}

/// Calls `visit(foot, out, uphill)` every `pitch` metres along both kerbs of the alleys (`alleys`) or the other
/// roads, with the way out of the road and which way the ground beyond its level verge rises.
template <class Visit>
void alongKerbs(const RoadNetwork& roads, const Terrain& terrain, bool alleys, float pitch, Visit visit) {
    for (const Stretch& stretch : roads.stretches) {
        if ((stretch.kind == RoadKind::Alley) != alleys) continue;
        for (float along = pitch / 2; along < stretch.length() - 8; along += pitch) {
            for (const bool right : {true, false}) {
                const RoadSection section = right ? stretch.sectionAt(along) : stretch.sectionAt(along).reversed();
                const Vec2 out = rightOf(section.forward);
                const Vec2 foot = planar(section.at(stretch.profile.outerWidth() + 0.5f));
                visit(foot, out, uphillAt(terrain, foot + out * 14));
            }
        }
    }
}

/// The favela's stairs climb from its alleys, where the ground rises steeply away from them.
void layStairwaysUp(const FavelaSlope& slope, const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy,
                    std::vector<Stairway>& stairways) {
    alongKerbs(roads, terrain, true, kStairPitch, [&](Vec2 foot, Vec2 out, Vec2 uphill) {
        if (dot(uphill, out) < 0.6f || !onSlope(slope, foot)) return;
        Stairway stairway = climb(terrain, foot, out);
        if (stairway.points.size() < 8 || stairway.points.back().y < stairway.points.front().y + 3) return;
        if (!crossesNothing(stairway, terrain, occupancy, 5, 0)) return;
        takeGround(stairway, occupancy, true);
        stairways.push_back(std::move(stairway));
    });
}

/// How far `at` lies from the middle of `stairway`.
float fromPath(const Stairway& stairway, Vec2 at) {
    float nearest = math::kMaxFloat;
    for (size_t i = 1; i < stairway.points.size(); ++i) {
        const Vec2 from = planar(stairway.points[i - 1]), run = planar(stairway.points[i]) - from;
        const float along = math::clamp01(dot(at - from, run) / std::max(dot(run, run), 1e-6f));
        nearest = std::min(nearest, distance(at, from + run * along));
    }
    return nearest;
}

/// A point of a path laid before.
struct PathPoint {
    size_t path;
    size_t point;
};

/// The beach's paths up the hill, which meet and branch as a favela's do: stairs from the kerbs of the roads round
/// it, and alleys that leave them and climb across the slope to the next.
class BeachPaths {
public:
    BeachPaths(const Terrain& terrain, Occupancy& occupancy, std::vector<Stairway>& stairways)
        : m_terrain(terrain), m_occupancy(occupancy), m_stairways(stairways), m_first(stairways.size()) {}

    /// The slope rises gently from the roads round it.
    void fromKerbs(const RoadNetwork& roads) {
        alongKerbs(roads, m_terrain, false, kBeachStairPitch, [&](Vec2 foot, Vec2 out, Vec2 uphill) {
            const Vec2 offset = foot - kBeachSlope.middle;
            const float reach = Vec2{offset.x / kBeachSlope.reach.x, offset.y / kBeachSlope.reach.y}.length();
            if (dot(uphill, out) >= 0.3f && reach <= 1.5f) lay(foot, out, 10, 0, std::nullopt);
        });
    }

    /// Stairs up the faces that no road runs below, from the foot of their houses, as paths worn across the lawn
    /// would lead to them.
    void fromTheFoot() {
        const float around = std::numbers::pi_v<float> * (kBeachSlope.reach.x + kBeachSlope.reach.y);
        const int count = static_cast<int>(around / kFootStairPitch);
        for (int i = 0; i < count; ++i) {
            const float heading = 360.f * static_cast<float>(i) / static_cast<float>(count);
            const Vec2 way = directionOf(heading);
            const Vec2 scaled{way.x * kBeachSlope.reach.x, way.y * kBeachSlope.reach.y};
            // Out along the ray to where the houses give out.
            float edge = 0.6f;
            while (edge < 1.3f && reachOn(kBeachSlope, kBeachSlope.middle + scaled * edge) < 1) edge += 0.01f;
            if (edge >= 1.3f) continue;
            // Where the foot of the hill lies in a dip among the houses, the stairs start from a yard in it.
            for (const float share : {edge + 0.02f, edge * 0.85f, edge * 0.7f}) {
                const Vec2 foot = kBeachSlope.middle + scaled * share;
                const Vec2 in = (kBeachSlope.middle - foot).normalized(), uphill = uphillAt(m_terrain, foot);
                if (m_terrain.sampleAt(foot).inland < kBeachSetBack || m_terrain.sampleAt(foot).fromRoad < 2 ||
                    uphill.length() < 0.3f || dot(uphill.normalized(), in) < 0.3f ||
                    nearestPath(foot, std::nullopt, 12)) {
                    continue;
                }
                const size_t laid = m_stairways.size();
                lay(foot, uphill.normalized(), 2, 0, std::nullopt);
                if (m_stairways.size() == laid) continue;
                if (share < edge) m_occupancy.take({foot - uphill.normalized() * 2, uphill.normalized(), 3.6f, 4});
                break;
            }
        }
    }

    /// Alleys off every stairway laid so far, and off those alleys in turn.
    void alleys() {
        for (size_t path = m_first; path < m_stairways.size(); ++path) {
            for (size_t point = 4; point + 3 < m_stairways[path].points.size();
                 point += static_cast<size_t>(kAlleyPitch / kStairStep)) {
                for (const float side : {-1.f, 1.f}) {
                    const std::vector<Vec3>& points = m_stairways[path].points;
                    const Vec2 along = planar(points[point + 1] - points[point - 1]).normalized();
                    const Vec2 out = rightOf(along) * side;
                    lay(planar(points[point]) + out * kBesideWall, out, 4, side * kAlleySlant, PathPoint{path, point});
                }
            }
        }
    }

    /// Spurs to the ground that the stairs and alleys leave beyond `kFarthestFromPath`: each from beside the nearest
    /// path out through the spot farthest from any, as the ways trodden from the houses there to the next stair are.
    void spurs() {
        struct Spot {
            Vec2 at;
            float fromPath;
        };
        std::vector<Spot> spots;
        const Vec2 low = kBeachSlope.middle - kBeachSlope.reach, high = kBeachSlope.middle + kBeachSlope.reach;
        for (float z = low.y; z < high.y; z += kSpurGrid) {
            for (float x = low.x; x < high.x; x += kSpurGrid) {
                const Vec2 at{x, z};
                if (reachOn(kBeachSlope, at) >= 1 || m_terrain.sampleAt(at).inland < kBeachSetBack ||
                    m_terrain.sampleAt(at).fromRoad < 3 || !m_occupancy.isFree(at, 1)) {
                    continue;
                }
                // The roads round the hill serve the houses along them as the paths do.
                spots.push_back({at, m_terrain.sampleAt(at).fromRoad});
            }
        }
        const auto measure = [&](size_t path) {
            const std::vector<Vec3>& points = m_stairways[path].points;
            Vec2 least = planar(points.front()), most = least;
            for (const Vec3 point : points) least = minEach(least, planar(point)), most = maxEach(most, planar(point));
            for (Spot& spot : spots) {
                // Most of the paths lie well beyond one nearer already.
                const Vec2 outside = maxEach(maxEach(least - spot.at, spot.at - most), Vec2{0, 0});
                if (outside.length() < spot.fromPath) {
                    spot.fromPath = std::min(spot.fromPath, fromPath(m_stairways[path], spot.at));
                }
            }
        };
        for (size_t path = m_first; path < m_stairways.size(); ++path) measure(path);
        while (true) {
            const auto farthest = std::ranges::max_element(spots, {}, &Spot::fromPath);
            if (farthest == spots.end() || farthest->fromPath <= kFarthestFromPath) return;
            const size_t laid = m_stairways.size();
            spur(farthest->at);
            if (m_stairways.size() > laid) {
                measure(laid);
            } else {
                // Left to the houses' own reach: those too far from a path give way.
                farthest->fromPath = 0;
            }
        }
    }

    /// The highest free ground near the top, for the tank that the houses' water comes from; taken for it.
    std::optional<Placement> tankAtTheTop() {
        std::vector<Vec3> spots;
        const Vec2 low = kBeachSlope.middle - kBeachSlope.reach, high = kBeachSlope.middle + kBeachSlope.reach;
        for (float z = low.y; z < high.y; z += 1) {
            for (float x = low.x; x < high.x; x += 1) {
                if (reachOn(kBeachSlope, {x, z}) < 0.5f) spots.push_back(m_terrain.groundAt({x, z}));
            }
        }
        std::ranges::sort(spots, std::greater{}, &Vec3::y);
        for (const Vec3 spot : spots) {
            // What any turn of its ground covers.
            if (!m_occupancy.isFree(planar(spot), (kTankGround / 2 + 0.7f) / std::numbers::sqrt2_v<float>)) continue;
            // Square to the nearest path, so that it stands beside it as the houses do.
            const std::optional<PathPoint> path = nearestPath(planar(spot), std::nullopt, 12);
            if (!path) continue;
            const std::vector<Vec3>& points = m_stairways[path->path].points;
            const float heading = headingOf(planar(points[path->point + 1] - points[path->point - 1]));
            const Footprint area{planar(spot), directionOf(heading), kTankGround, kTankGround};
            if (!m_occupancy.isFree(area.grown(0.7f))) continue;
            m_occupancy.take(area);
            return Placement{spot, heading};
        }
        return std::nullopt;
    }

private:
    /// A straight alley from beside the nearest path out through `spot` and on across the slope, into the next
    /// path it meets or to where the houses give out. It climbs from whichever end is lower, so that a free end is
    /// its foot's yard or its top's landing.
    void spur(Vec2 spot) {
        const std::optional<PathPoint> from = nearestPath(spot, std::nullopt, math::kMaxFloat);
        if (!from) return;
        const Vec2 start = besideWall(*from, spot), way = (spot - start).normalized();
        const float reach = distance(start, spot);
        Stairway stairway;
        stairway.points.push_back(m_terrain.groundAt(start));
        std::optional<PathPoint> into;
        Vec2 here = start;
        for (float length = kStairStep; length < kLongestStairway; length += kStairStep) {
            const Vec2 next = start + way * length;
            if (length > reach) {
                into = nearestPath(next, from);
                if (into) break;
            }
            const bool blocked = length > 3 && !m_occupancy.isFree(next, 0.5f);
            if (reachOn(kBeachSlope, next) >= 1 || m_terrain.sampleAt(next).inland < kBeachSetBack ||
                m_terrain.sampleAt(next).fromRoad < 1 || blocked) {
                break;
            }
            stairway.points.push_back(m_terrain.groundAt(next));
            here = next;
        }
        if (distance(start, here) < reach - kStairStep) return;
        if (into) runOnInto(stairway, here, *into);
        std::vector<Vec3>& points = stairway.points;
        if (points.size() < 3) return;
        const bool downwards = points.back().y < points.front().y;
        if (downwards) std::ranges::reverse(points);
        const float nearEnd = 3, farEnd = into ? kJoinReach + 2 : 0;
        if (!crossesNothing(stairway, m_terrain, m_occupancy, downwards ? farEnd : nearEnd,
                            downwards ? nearEnd : farEnd)) {
            return;
        }
        openWall(m_stairways[from->path], from->point, start);
        if (into) openWall(m_stairways[into->path], into->point, planar(downwards ? points.front() : points.back()));
        takeGround(stairway, m_occupancy, false);
        if (!into) {
            // The yard or landing at its free end, which no house takes.
            const Vec2 end = here, out = way;
            m_occupancy.take({end + out * 2, out, stairway.width + 2, 4});
        }
        m_stairways.push_back(std::move(stairway));
    }

    /// Climbs from `foot`, bending towards `slant` degrees off the steepest way, until the slope gives out or the
    /// path runs into another. Keeps it if it climbs far enough and crosses nothing built.
    /// It runs `straightOut` metres from the foot before it turns: across a kerb's level verge.
    void lay(Vec2 foot, Vec2 away, float straightOut, float slant, std::optional<PathPoint> from) {
        Stairway stairway;
        std::optional<PathPoint> into;
        Vec2 here = foot, heading = away;
        for (float length = 0; length < kLongestStairway; length += kStairStep) {
            stairway.points.push_back(m_terrain.groundAt(here));
            const Vec2 uphill = uphillAt(m_terrain, here);
            if (length >= straightOut) {
                if (uphill.length() < 0.25f) break;
                // Stairs bend only a little, so that those from one road stay apart up the hill; an alley turns
                // to cross the slope.
                heading = (heading * (from ? 2.f : 5.f) + directionOf(headingOf(uphill) + slant)).normalized();
            }
            const Vec2 next = here + heading * kStairStep;
            if (length >= straightOut) {
                into = nearestPath(next, from);
                if (into) break;
            }
            const bool acrossRoad = length > straightOut && m_terrain.sampleAt(next).fromRoad < 1;
            const bool falls = length > straightOut && m_terrain.heightAt(next) < m_terrain.heightAt(here) + 0.1f;
            // A stair from a road beyond the houses crosses the lawn to them.
            const bool leaves =
                reachOn(kBeachSlope, next) >= 1 && reachOn(kBeachSlope, next) > reachOn(kBeachSlope, here);
            if (leaves || acrossRoad || falls) break;
            here = next;
        }
        if (into) runOnInto(stairway, here, *into);
        std::vector<Vec3>& points = stairway.points;
        if (points.size() < 6 || points.back().y < points.front().y + 3) return;
        if (!crossesNothing(stairway, m_terrain, m_occupancy, from ? 3.f : 5.f, into ? kJoinReach + 2 : 0)) return;
        if (from) openWall(m_stairways[from->path], from->point, foot);
        if (into) openWall(m_stairways[into->path], into->point, planar(points.back()));
        // Only the hillside's own houses stand along them, which keep their own distance.
        takeGround(stairway, m_occupancy, false);
        // A landing at a top that meets no other path, so that no house stands against its last step.
        if (!into) {
            const Vec2 top = planar(points.back()), out = planar(points.back() - points[points.size() - 2]);
            m_occupancy.take({top + out.normalized() * 2, out.normalized(), stairway.width + 2, 4});
        }
        m_stairways.push_back(std::move(stairway));
    }

    /// The nearest point of the beach's paths within reach, but those of the one that `from` lies on.
    std::optional<PathPoint> nearestPath(Vec2 at, std::optional<PathPoint> from, float within = kJoinReach) const {
        std::optional<PathPoint> nearest;
        float best = within;
        for (size_t path = m_first; path < m_stairways.size(); ++path) {
            if (from && from->path == path) continue;
            const std::vector<Vec3>& points = m_stairways[path].points;
            // A path is joined along its flights, not at its ends, where nothing leads on.
            for (size_t point = 1; point + 1 < points.size(); ++point) {
                const float gap = distance(planar(points[point]), at);
                if (gap < best) {
                    best = gap;
                    nearest = PathPoint{path, point};
                }
            }
        }
        return nearest;
    }

    /// Straight on from `here` to the side of `into`, a flight every couple of metres so that each keeps to the ground.
    void runOnInto(Stairway& stairway, Vec2 here, PathPoint into) const {
        const Vec2 end = besideWall(into, here);
        const int flights = std::max(1, static_cast<int>(std::round(distance(here, end) / kStairStep)));
        for (int i = 1; i <= flights; ++i) {
            stairway.points.push_back(m_terrain.groundAt(lerp(here, end, static_cast<float>(i) / flights)));
        }
    }

    /// Where a path coming from `coming` ends beside another's point, just past its low wall.
    Vec2 besideWall(PathPoint at, Vec2 coming) const {
        const std::vector<Vec3>& points = m_stairways[at.path].points;
        const Vec2 middle = planar(points[at.point]);
        const Vec2 right = rightOf(planar(points[at.point + 1] - points[at.point - 1]).normalized());
        return middle + right * (dot(right, coming - middle) > 0 ? kBesideWall : -kBesideWall);
    }

    /// Leaves out the low wall of the flights round `point` on the side of `towards`.
    static void openWall(Stairway& stairway, size_t point, Vec2 towards) {
        stairway.openSides.resize(stairway.points.size());
        for (const size_t flight : {point, point + 1}) {
            if (flight < 1 || flight >= stairway.points.size()) continue;
            const Vec2 from = planar(stairway.points[flight - 1]), to = planar(stairway.points[flight]);
            const bool right = turnToRight(to - from, towards - (from + to) / 2) > 0;
            stairway.openSides[flight] |= right ? Stairway::kOpenRight : Stairway::kOpenLeft;
        }
    }

    const Terrain& m_terrain;
    Occupancy& m_occupancy;
    std::vector<Stairway>& m_stairways;
    size_t m_first;
};

/// The size of a house on the hill, in metres: width, then depth.
struct HouseSizes {
    Vec2 least;
    Vec2 most;
};
constexpr HouseSizes kHouses{{5, 5.5f}, {7.5f, 7.5f}};
/// Those squeezed into the gaps that the first rows leave beside the paths.
constexpr HouseSizes kNarrowHouses{{3.8f, 4.5f}, {5, 5.5f}};

/// One row of houses over the whole slope, each where the ground is still free, on a grid shifted by `offset`.
void buildRows(const FavelaSlope& slope, const HouseSizes& sizes, Vec2 offset, Rng& rng, const Terrain& terrain,
               Occupancy& occupancy, std::vector<Lot>& lots, float pitch = kPitch) {
    const Vec2 low = slope.middle - slope.reach + offset, high = slope.middle + slope.reach;
    for (float z = low.y; z < high.y; z += pitch) {
        for (float x = low.x; x < high.x; x += pitch) {
            const Vec2 point{x + rng.range(-1.f, 1.f), z + rng.range(-1.f, 1.f)};
            const float width = rng.range(sizes.least.x, sizes.most.x);
            const float depth = rng.range(sizes.least.y, sizes.most.y);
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

/// `fillGaps` where paths cross the slope closely, so that narrow houses fill what the rows leave beside them.
void buildSlope(const FavelaSlope& slope, const Terrain& terrain, Occupancy& occupancy, std::vector<Lot>& lots,
                bool fillGaps) {
    Rng rng(slope.seed);
    buildRows(slope, kHouses, {0, 0}, rng, terrain, occupancy, lots);
    if (!fillGaps) return;
    // Twice over at half the pitch, shifted, as the spurs leave the gaps narrower and more broken.
    Rng narrow(slope.seed + 1);
    for (const Vec2 offset : {Vec2{kPitch, kPitch} / 2, Vec2{kPitch / 4, kPitch * 3 / 4}}) {
        buildRows(slope, kNarrowHouses, offset, narrow, terrain, occupancy, lots, kPitch / 2);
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
    buildSlope(kSlopes[0], terrain, occupancy, lots, false);
}

std::optional<Placement> buildBeachHillside(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy,
                                            std::vector<Lot>& lots, std::vector<Stairway>& stairways) {
    const size_t firstPath = stairways.size();
    BeachPaths paths(terrain, occupancy, stairways);
    paths.fromKerbs(roads);
    paths.fromTheFoot();
    paths.alleys();
    paths.spurs();
    // Its ground is kept first, where the paths meet at the top.
    const std::optional<Placement> tank = paths.tankAtTheTop();
    const auto first = static_cast<std::ptrdiff_t>(lots.size());
    buildSlope(kBeachSlope, terrain, occupancy, lots, true);
    // Those on ground that no spur could reach give way.
    const std::span<const Stairway> beachPaths = std::span(stairways).subspan(firstPath);
    lots.erase(std::remove_if(lots.begin() + first, lots.end(),
                              [&](const Lot& lot) {
                                  const Vec2 at = lot.footprint().centre;
                                  return terrain.sampleAt(at).fromRoad > kFarthestFromPath &&
                                         std::ranges::none_of(beachPaths, [&](const Stairway& path) {
                                             return fromPath(path, at) <= kFarthestFromPath;
                                         });
                              }),
               lots.end());
    return tank;
}

} // namespace content::town
