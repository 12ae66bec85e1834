#pragma once

#include "content/town/plan/Lanes.h"
#include "engine/Prelude.h"

namespace drive {

/// The line that `cruise` follows: a fixed route, or the town's lanes without end.
class CruisePath {
public:
    explicit CruisePath(const std::vector<Vec3>& route) : m_points(route.begin(), route.end()) {}
    /// Joins the nearest lane that runs the way `start` faces. At each fork it takes the lane least often driven, so a
    /// long cruise sees the whole town; within the first `straightOnFor` metres it keeps to its lane, since a turn
    /// there could not be braked for.
    explicit CruisePath(const Pose& start, float straightOnFor = 0);

    /// Forgets what lies behind, and plans far enough ahead to brake in.
    void advanceTo(Vec3 position);
    /// How far the last position given was from the line.
    float offBy() const { return m_offBy; }
    /// So many metres on from that position; the end of a route when it is nearer.
    Vec3 pointAhead(float metres) const;
    float lengthAhead() const;
    /// The fastest speed from which every bend ahead, and the end of a route, can still be made.
    float safeSpeed(float grip) const;

private:
    void extendAlongLanes();

    /// The first is the vehicle's own place on the line.
    std::deque<Vec3> m_points;
    std::optional<content::town::LaneLink> m_lastOnLane;
    float m_offBy = 0;
    float m_straightOnFor = 0;
};

/// The GPS routes along a street either way, on whichever lane it finds first. Where the route lies on a lane that
/// runs against it, each point is moved across to the nearest lane beside it that runs its way, so that the cruise
/// meets the traffic from behind rather than head on; along a long straight, so do points every few metres of it. Its
/// two ends stay where they are.
std::vector<Vec3> keptToTheTrafficsWay(std::vector<Vec3> route);
/// The way the traffic runs on the street lane nearest `position`, if one lies within `within` metres of it; none in a
/// junction, where lanes cross.
std::optional<Vec3> trafficsWayAt(Vec3 position, float within);

} // namespace drive
