/*
 * Turns the road network into lanes that traffic can follow: chains of points with speeds, joined
 * by links that name a lane and a point in it. Each stretch first gets its lanes in both
 * directions; then each junction gets a short crossing lane for each way through it, linked from
 * the end of the lane coming in to the start of the one going out. Links are indices into the one
 * growing list, so lanes are only ever appended, and all stretches have to be drawn before the
 * first junction is connected.
 */
#include "content/town/plan/Lanes.h"

#include "content/town/plan/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace content::town {
namespace {

constexpr float kLongestStep = 20;
constexpr float kShortestStep = 5;
/// Sine of the turn that one step of a lane may take.
constexpr float kStepTurn = 0.12f;
/// A point has one link, so the ways through a junction branch from separate points, this far apart.
constexpr float kBranchSpacing = 2.5f;
// Enough for a junction of four arms, where a lane has three ways on. Each exit takes one of these
// points, so a lane must not get more exits than this.
constexpr int kBranches = 3;
constexpr float kTurnSpeedKmh = 22;
/// Sideways acceleration that drivers accept in a bend, m/s².
constexpr float kCorneringGrip = 3;
// A change of lane runs from the first point of one lane to the second of its neighbour, and needs
// at least this many metres between them.
constexpr float kLaneChangeLength = 15;

// The order matters: `exitsOf` sorts by it, so straight on comes first as the default.
enum class Turn { Straight, Left, Right };

// Checks three 10 m windows ahead, so a lane slows down before the bend and not in it. Length over
// turn approximates the bend's radius: a turn of 0.3 gives sqrt(3 * 10 / 0.3) = 10 m/s, or 36
// km/h. The floor under the turn avoids dividing by zero on a straight, where the road's own speed
// wins.
float speedAt(const Stretch& stretch, bool forwards, float along) {
    constexpr float kLookAhead = 10;
    float speed = stretch.profile.speedKmh;
    for (const float ahead : {along, along + kLookAhead, along + 2 * kLookAhead}) {
        const float turn = std::abs(turnToRight(stretch.travelled(forwards, ahead).forward,
                                                stretch.travelled(forwards, ahead + kLookAhead).forward));
        speed = std::min(speed, 3.6f * std::sqrt(kCorneringGrip * kLookAhead / std::max(turn, 1e-3f)));
    }
    return std::round(speed);
}

// Tries a point every 5 m but keeps it only after 20 m or where the road bends, then ends with the
// branch points. A straight 100 m stretch gives 0, 20, 40, 60, 80, 95, 97.5 and 100.
std::vector<float> stopsAlong(const Stretch& stretch, bool forwards) {
    const float firstBranch = stretch.length() - kBranchSpacing * (kBranches - 1);
    std::vector<float> stops{0};
    for (float along = kShortestStep; along < firstBranch - kShortestStep; along += kShortestStep) {
        const float turn = turnToRight(stretch.travelled(forwards, stops.back()).forward,
                                       stretch.travelled(forwards, along + kShortestStep).forward);
        if (along - stops.back() >= kLongestStep || std::abs(turn) > kStepTurn) {
            stops.push_back(along);
        }
    }
    for (int branch = 0; branch < kBranches; ++branch) {
        stops.push_back(firstBranch + kBranchSpacing * static_cast<float>(branch));
    }
    return stops;
}

class LaneDrawer {
public:
    explicit LaneDrawer(const RoadNetwork& network) : m_network(network) {}

    std::vector<Lane> draw() && {
        for (const Stretch& stretch : m_network.stretches) {
            // Noted before drawing, since `laneIndex` counts from here: forward lanes first, then
            // the backward ones, each inner to outer.
            m_firstLane.push_back(m_lanes.size());
            drawSide(stretch, true);
            drawSide(stretch, false);
        }
        for (const Junction& junction : m_network.junctions) {
            for (const JunctionArm& from : junction.arms) {
                for (int lane = 0; lane < lanesOf(from); ++lane) {
                    connect(junction, from, lane);
                }
            }
            // Waits until all arms are connected, because only then is it known which lanes
            // nothing leads into.
            for (const JunctionArm& to : junction.arms) {
                if (lanesOf(to) == 2) {
                    feedBoth(laneIndex(to, true, 0), laneIndex(to, true, 1));
                }
            }
        }
        return std::move(m_lanes);
    }

private:
    struct Exit {
        const JunctionArm* arm;
        Turn turn;
    };

    int lanesOf(const JunctionArm& arm) const { return m_network.stretchOf(arm).profile.lanesEachWay; }
    bool isDirt(const JunctionArm& arm) const { return m_network.stretchOf(arm).kind == RoadKind::Dirt; }

    // `leaving` means driving away from the junction. With two lanes each way, the first at 10,
    // and an arm whose stretch starts here, lane 1 is 11 when leaving and 13 when arriving.
    size_t laneIndex(const JunctionArm& arm, bool leaving, int lane) const {
        const int skipped = arm.starts == leaving ? 0 : lanesOf(arm);
        return m_firstLane[static_cast<size_t>(arm.stretch)] + static_cast<size_t>(skipped + lane);
    }

    void drawSide(const Stretch& stretch, bool forwards) {
        const std::vector<float> stops = stopsAlong(stretch, forwards);
        for (int index = 0; index < stretch.profile.lanesEachWay; ++index) {
            Lane& lane = m_lanes.emplace_back();
            lane.routeOnly = stretch.kind == RoadKind::Dirt;
            for (const float along : stops) {
                lane.points.push_back({stretch.travelled(forwards, along).at(stretch.profile.laneOffset(index)),
                                       speedAt(stretch, forwards, along), std::nullopt});
            }
        }
        // One chance to change lane each way, since only the inner lane turns left and only the outer one right.
        if (stretch.profile.lanesEachWay == 2 && stops.size() > kBranches + 1 && stops[1] >= kLaneChangeLength) {
            // More than four stops means that the second is an ordinary point and not a branch, so
            // the change ends clear of the junction. The two lanes just added are the last in the
            // list, the outer one at the end.
            const size_t outer = m_lanes.size() - 1;
            m_lanes[outer].points[0].link = LaneLink{outer - 1, 1};
            m_lanes[outer - 1].points[0].link = LaneLink{outer, 1};
        }
    }

    /// The arms that a lane may leave by, the one taken by default first.
    std::vector<Exit> exitsOf(const Junction& junction, const JunctionArm& from, int lane) const {
        std::vector<Exit> all;
        for (const JunctionArm& to : junction.arms) {
            if (&to != &from) {
                // Mouths point away from the junction, so the way in is the reverse of the arm's
                // own. A sine below 0.5, about 30 degrees, still counts as straight on.
                const float turn = turnToRight(-from.mouth.forward, to.mouth.forward);
                all.push_back({&to, std::abs(turn) < 0.5f ? Turn::Straight : turn > 0 ? Turn::Right : Turn::Left});
            }
        }
        std::ranges::stable_sort(all, {}, [&](const Exit& exit) { return std::pair(isDirt(*exit.arm), exit.turn); });
        std::vector<Exit> allowed = all;
        std::erase_if(allowed, [&](const Exit& exit) {
            return (exit.turn == Turn::Left && lane != 0) || (exit.turn == Turn::Right && lane != lanesOf(from) - 1);
        });
        // Dirt roads sort last, so a dirt road in front means that nothing else is allowed. The
        // lane rule is then dropped, which keeps a lane from ending at a junction that has other
        // arms.
        return allowed.empty() || isDirt(*allowed.front().arm) ? all : allowed;
    }

    void connect(const Junction& junction, const JunctionArm& from, int lane) {
        const size_t source = laneIndex(from, false, lane);
        size_t branch = m_lanes[source].points.size();
        for (const Exit& exit : exitsOf(junction, from, lane)) {
            const int outermost = lanesOf(*exit.arm) - 1;
            // From a single lane, straight on leads to the outermost lane; otherwise the lane is
            // kept as far as the road has one, so lane 1 goes to lane 0 of a narrower road.
            const int straightOn = lanesOf(from) == 1 ? outermost : std::min(lane, outermost);
            const int target = exit.turn == Turn::Left ? 0 : exit.turn == Turn::Right ? outermost : straightOn;
            // Exits fill the branch points from the end backwards, so the default one hangs on the
            // very last point. The link names the index that the crossing gets when it is appended
            // next.
            m_lanes[source].points[--branch].link = LaneLink{m_lanes.size(), 0};
            m_lanes.push_back(crossing(source, from, laneIndex(*exit.arm, true, target), exit));
        }
    }

    /// Where a road widens, every way in may lead to the same one of its two lanes: one of them then forks.
    void feedBoth(size_t inner, size_t outer) {
        const auto feederOf = [&](size_t target) {
            return std::ranges::find_if(m_lanes, [&](const Lane& lane) {
                // `crossesJunction` is tested first because only crossings are sure to have a link
                // on their last point.
                return lane.crossesJunction && !lane.routeOnly && lane.points.back().link->lane == target;
            });
        };
        for (const auto& [fed, starved] : {std::pair{inner, outer}, {outer, inner}}) {
            if (feederOf(starved) == m_lanes.end()) {
                // A crossing has at least two points, so a link on its first leaves the onward
                // link on its last intact.
                feederOf(fed)->points.front().link = LaneLink{starved, 0};
            }
        }
    }

    // Leaves out both end points, as they belong to the lanes it joins: two points remain straight
    // on, five in a turn. The height stays that of the point where it starts.
    Lane crossing(size_t source, const JunctionArm& from, size_t target, const Exit& exit) const {
        const LanePoint& start = m_lanes[source].points.back();
        const LanePoint& end = m_lanes[target].points.front();
        const bool straight = exit.turn == Turn::Straight;
        const int steps = straight ? 3 : 6;
        Lane lane{{}, true, isDirt(from) || isDirt(*exit.arm)};
        for (int step = 1; step < steps; ++step) {
            const Vec2 point =
                bendBetween(planar(start.position), -from.mouth.forward, planar(end.position), exit.arm->mouth.forward,
                            static_cast<float>(step) / static_cast<float>(steps));
            lane.points.push_back({raised(point, start.position.y),
                                   straight ? std::min(start.speedKmh, end.speedKmh) : kTurnSpeedKmh, std::nullopt});
        }
        lane.points.back().link = LaneLink{target, 0};
        return lane;
    }

    const RoadNetwork& m_network;
    std::vector<Lane> m_lanes;
    std::vector<size_t> m_firstLane;
};

} // namespace

std::vector<Lane> drawLanes(const RoadNetwork& network) {
    return LaneDrawer(network).draw();
}

} // namespace content::town
