#include "game/kits/pelvra/npc/Waypoint.h"

namespace Pelvra::Npc {

void WaypointGroup::Refresh() {
    const Ref<Transform> group = transform();
    const int children = group->childCount();
    if (children < int(waypoints.size())) waypoints.clear();
    if (children <= int(waypoints.size())) return;
    for (int i = 0; i < children; ++i) {
        const Ref<SceneObject> child = group->child(i)->object();
        Ref<Waypoint> waypoint = child->get<Waypoint>();
        if (!waypoint) waypoint = child->add<Waypoint>();
        waypoints.push_back(waypoint);
    }
}

} // namespace Pelvra::Npc
