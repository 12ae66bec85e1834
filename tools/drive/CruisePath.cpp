#include "CruisePath.h"

#include "content/town/TownPlan.h"

namespace drive {

using content::town::LaneLink;
using content::town::LanePoint;

namespace {

constexpr float kPlannedAhead = 400;
/// Bends are measured between points this far apart.
constexpr float kBendStep = 3;

/// How often a cruise has entered each lane, at each of its points.
Static<std::map<std::pair<size_t, size_t>, int>> s_visits;

const std::vector<content::town::Lane>& lanes() {
    return content::town::townPlan().lanes;
}

const LanePoint& pointAt(LaneLink place) {
    return lanes()[place.lane].points[place.point];
}

int& visitsOf(LaneLink place) {
    return s_visits[{place.lane, place.point}];
}

/// The start of the nearest piece of lane; running the wrong way counts as being a street's width further off.
LaneLink nearestPiece(const Pose& start) {
    constexpr float kWrongWayPenalty = 15;
    LaneLink nearest;
    float best = math::kInfinity;
    for (size_t lane = 0; lane < lanes().size(); ++lane) {
        const std::vector<LanePoint>& points = lanes()[lane].points;
        for (size_t point = 0; point + 1 < points.size(); ++point) {
            const Vec3 from = points[point].position, to = points[point + 1].position;
            const float cost = distance(start.position, closestOnSegment(start.position, from, to)) +
                               kWrongWayPenalty * (1 - dot((to - from).normalized(), start.rotation.forward()));
            if (cost >= best) continue;
            best = cost;
            nearest = {lane, point};
        }
    }
    return nearest;
}

/// The piece of lane nearest `point` within `across` metres that `wanted` accepts.
struct NearestPiece {
    Vec3 point;
    Vec3 way;
    LaneLink piece;
    float distance = math::kInfinity;
    bool found() const { return distance < math::kInfinity; }
};

template <class Wanted> NearestPiece nearestPieceTo(Vec3 point, float across, Wanted wanted) {
    constexpr float kHeightAcross = 2;
    NearestPiece nearest;
    for (size_t index = 0; index < lanes().size(); ++index) {
        const content::town::Lane& lane = lanes()[index];
        for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
            const Vec3 from = lane.points[i].position, to = lane.points[i + 1].position;
            const Vec3 on = closestOnSegment(point, from, to);
            const float off = (on - point).flat().length();
            if (off >= math::min(nearest.distance, across) || std::abs(on.y - point.y) > kHeightAcross) continue;
            const Vec3 way = (to - from).flat().normalized();
            if (wanted(lane, way)) nearest = {on, way, {index, i}, off};
        }
    }
    return nearest;
}

LaneLink placeAfter(LaneLink place, bool straightOn) {
    const std::optional<LaneLink> link = pointAt(place).link;
    const LaneLink onwards{place.lane, place.point + 1};
    if (onwards.point == lanes()[place.lane].points.size()) return link.value();
    return link && !straightOn && visitsOf(*link) < visitsOf(onwards) ? *link : onwards;
}

/// Each point against its lane moved across onto the lane beside it that runs its way; the two ends stay.
std::vector<Vec3> movedOntoItsLanes(std::vector<Vec3> route) {
    // A route point stands on its lane's line; the other side's lanes lie a lane or two across.
    constexpr float kOnTheLane = 1.5f, kAcrossTheStreet = 12, kLaneWidth = 3.5f;
    constexpr float kAgainst = -0.5f, kAlong = 0.5f;
    struct Move {
        Vec3 right;
        std::optional<float> across;
    };
    // How far to the right each point against its lane moves: on a street, onto the lane that runs its way.
    std::vector<std::optional<Move>> moves(route.size());
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        const Vec3 in = (route[i] - route[i - 1]).flat(), out = (route[i + 1] - route[i]).flat();
        // Where it doubles back, as out of a dead end, it turns round on the side it came along.
        const Vec3 way = (dot(in, out) < 0 ? in : in + out).normalized();
        const NearestPiece on = nearestPieceTo(route[i], kOnTheLane, [](const auto&, Vec3) { return true; });
        if (way.lengthSquared() < 0.5f || !on.found() || dot(on.way, way) > kAgainst) continue;
        Move& move = moves[i].emplace(Move{{way.z, 0, -way.x}, std::nullopt});
        if (lanes()[on.piece.lane].crossesJunction) continue;
        const NearestPiece along = nearestPieceTo(route[i], kAcrossTheStreet, [&](const auto& lane, Vec3 its) {
            return !lane.crossesJunction && dot(its, way) > kAlong;
        });
        if (along.found())
            move.across = dot(along.point - route[i], move.right);
        else
            moves[i].reset();
    }
    // In a junction the other way's turn is no mirror of this one: it keeps as far right as the narrower street.
    const auto streetBeside = [&](size_t i, int step) -> std::optional<float> {
        for (size_t at = i; at > 0 && at < route.size() && moves[at]; at += step) {
            if (moves[at]->across) return moves[at]->across;
        }
        return std::nullopt;
    };
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        if (!moves[i]) continue;
        const float across = moves[i]->across.value_or(
            math::min(streetBeside(i, -1).value_or(kLaneWidth), streetBeside(i, 1).value_or(kLaneWidth)));
        route[i] += moves[i]->right * across;
    }
    return route;
}

} // namespace

std::vector<Vec3> keptToTheTrafficsWay(std::vector<Vec3> route) {
    // A long piece between two points moved by different amounts, or between an end and a moved point, would cross
    // the street along its length: a pickup and trailer so ran against the traffic for most of a street. Points every
    // few metres along it keep it on its lane, but for some metres at each end, so that a corner is come at as wide as
    // before, and more near where he sets off from a yard or a door and where he arrives at one.
    constexpr float kLongestPiece = 12, kRoomAtTheEnds = 20, kRoomAtTheRoutesEnds = 45, kSameMove = 1;
    const std::vector<Vec3> once = movedOntoItsLanes(route);
    float total = 0;
    for (size_t i = 1; i < route.size(); ++i) total += (route[i] - route[i - 1]).flat().length();
    std::vector<Vec3> dense;
    std::vector<bool> added;
    float travelled = 0;
    for (size_t i = 0; i < route.size(); ++i) {
        const float length = i > 0 ? (route[i] - route[i - 1]).flat().length() : 0;
        const float before = std::exchange(travelled, travelled + length);
        if (i > 0 && distance(once[i] - route[i], once[i - 1] - route[i - 1]) > kSameMove) {
            // The pieces that set off and arrive keep their room at both ends.
            const float least = i == 1 || i + 1 == route.size() ? kRoomAtTheRoutesEnds : kRoomAtTheEnds;
            const float from = math::max(least, kRoomAtTheRoutesEnds - before);
            const float to = length - math::max(least, kRoomAtTheRoutesEnds - (total - before - length));
            const int pieces = int(std::ceil((to - from) / kLongestPiece));
            for (int piece = 0; piece <= pieces && to > from; ++piece) {
                const float along = from + (to - from) * float(piece) / float(math::max(pieces, 1));
                dense.push_back(lerp(route[i - 1], route[i], along / length));
                added.push_back(true);
            }
        }
        dense.push_back(route[i]);
        added.push_back(false);
    }
    if (dense.size() == route.size()) return once;
    // Those added that needed no move are left out: the line through them is the route's own.
    const std::vector<Vec3> moved = movedOntoItsLanes(dense);
    std::vector<Vec3> kept;
    for (size_t i = 0; i < dense.size(); ++i)
        if (!added[i] || distance(moved[i], dense[i]) > 0.01f) kept.push_back(moved[i]);
    return kept;
}

std::optional<Vec3> trafficsWayAt(Vec3 position, float within) {
    const NearestPiece on = nearestPieceTo(position, within, [](const content::town::Lane& lane, Vec3) {
        return !lane.crossesJunction && !lane.routeOnly;
    });
    if (on.distance == math::kInfinity) return std::nullopt;
    return on.way;
}

CruisePath::CruisePath(const Pose& start, float straightOnFor) : m_straightOnFor(straightOnFor) {
    const LaneLink piece = nearestPiece(start);
    m_lastOnLane = LaneLink{piece.lane, piece.point + 1};
    m_points = {pointAt(piece).position, pointAt(*m_lastOnLane).position};
}

void CruisePath::extendAlongLanes() {
    for (float planned = lengthAhead(); planned < kPlannedAhead;) {
        m_lastOnLane = placeAfter(*m_lastOnLane, planned < m_straightOnFor);
        ++visitsOf(*m_lastOnLane);
        const Vec3 next = pointAt(*m_lastOnLane).position;
        planned += distance(m_points.back(), next);
        m_points.push_back(next);
    }
}

void CruisePath::advanceTo(Vec3 position) {
    if (m_lastOnLane) extendAlongLanes();
    while (m_points.size() > 1) {
        m_points[0] = closestOnSegment(position, m_points[0], m_points[1]);
        const bool nextIsNearer =
            m_points.size() > 2 &&
            distance(position, closestOnSegment(position, m_points[1], m_points[2])) < distance(position, m_points[0]);
        if (!nextIsNearer && distance(m_points[0], m_points[1]) > 0.01f) break;
        m_points.pop_front();
    }
    m_offBy = (position - m_points[0]).flat().length();
}

Vec3 CruisePath::pointAhead(float metres) const {
    for (size_t i = 1; i < m_points.size(); ++i) {
        const float piece = distance(m_points[i - 1], m_points[i]);
        if (metres < piece) return lerp(m_points[i - 1], m_points[i], metres / piece);
        metres -= piece;
    }
    return m_points.back();
}

float CruisePath::lengthAhead() const {
    float length = 0;
    for (size_t i = 1; i < m_points.size(); ++i) length += distance(m_points[i - 1], m_points[i]);
    return length;
}

float CruisePath::safeSpeed(float grip) const {
    const float length = math::min(lengthAhead(), kPlannedAhead);
    float speedSquared = 2 * grip * length;
    Vec3 before = pointAhead(0), here = pointAhead(kBendStep);
    for (float along = 0; 2 * grip * along < speedSquared && along + 2 * kBendStep < length; along += kBendStep) {
        const Vec3 after = pointAhead(along + 2 * kBendStep);
        const float curvature = angle((here - before).flat(), (after - here).flat()) * math::kDegToRad / kBendStep;
        if (curvature > 0) speedSquared = math::min(speedSquared, grip / curvature + 2 * grip * along);
        before = std::exchange(here, after);
    }
    return std::sqrt(speedSquared);
}

} // namespace drive
