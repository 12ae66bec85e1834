/*
 * Brings a lane's stored data in line with its child objects: it collects the waypoints, then
 * gives each its position, flags, heading and name before the waypoint derives its own values.
 */
#include "game/vehicles/traffic/Qzt_Lane.h"

namespace {

// A waypoint with a previous one looks back at it and turns half round, which overrides the look
// ahead when a first waypoint has both.
void faceTheWayOfTravel(const Qzt_Waypoint& waypoint) {
    Transform& pose = *waypoint.transform();
    if (waypoint.nextWaypoint && waypoint.firstWaypoint) pose.lookAt(waypoint.nextWaypoint->transform()->position());
    if (waypoint.previousWaypoint) {
        pose.lookAt(waypoint.previousWaypoint->transform()->position());
        pose.rotate(Quat::euler(0, 180, 0), Space::World);
    }
}

} // namespace

void Qzt_Lane::UpdateLane() {
    laneIndex = transform()->siblingIndex();
    object()->setName("Lane_" + std::to_string(laneIndex));
    getAllInChildren(waypoints);

    const int last = int(waypoints.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        Qzt_Waypoint& waypoint = *waypoints[i];
        waypoint.waypointPosition = waypoint.transform()->position();
        // Flags first, so that a new lane's first waypoint faces its next one on the first preparation too.
        waypoint.index = waypoint.transform()->siblingIndex();
        waypoint.firstWaypoint = waypoint.index == 0;
        // A lone waypoint counts as first but not as last.
        waypoint.lastWaypoint = last > 0 && waypoint.index == last;
        faceTheWayOfTravel(waypoint);
        waypoint.ignoreGizmos = hideMiddleWaypointsGizmos && i != 0 && i != last;
        waypoint.object()->setName("Waypoint" + std::to_string(i));
        waypoint.UpdateWaypoint();
    }
}
