/*
 * Keeps a group's waypoint list matched to its child objects by comparing counts, and gives out
 * marker spheres for the waypoints.
 */
#include "game/kits/pelvra/npc/Waypoint.h"

namespace Pelvra::Npc {

void WaypointGroup::Refresh() {
    const Ref<Transform> group = transform();
    const int children = group->childCount();
    if (children < int(waypoints.size())) waypoints.clear();
    // With three listed and four children, all four are appended, making seven; the next call
    // finds 4 < 7, clears and lists four.
    if (children <= int(waypoints.size())) return;
    for (int i = 0; i < children; ++i) {
        const Ref<SceneObject> child = group->child(i)->object();
        Ref<Waypoint> waypoint = child->get<Waypoint>();
        if (!waypoint) waypoint = child->add<Waypoint>();
        waypoints.push_back(waypoint);
    }
}

void WaypointGroup::EditorGuides(std::vector<Core::GuideSphere>& spheres) const {
    for (const Ref<Waypoint>& waypoint : waypoints)
        if (waypoint) spheres.push_back({waypoint->transform()->position(), 0.5f, waypointsColor});
}

} // namespace Pelvra::Npc
