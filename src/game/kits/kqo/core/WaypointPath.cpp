/*
 * Fills the path from the children's positions, in child order, unless the scene has already given
 * points.
 */
#include "game/kits/kqo/core/WaypointPath.h"

namespace KqoTPS::AI {

void WaypointPath::RefreshFromChildren() {
    WaypointPathPositions.clear();
    for (const Transform* point : transform()->children()) WaypointPathPositions.push_back(point->position());
}

void WaypointPath::onCreate() {
    if (WaypointPathPositions.empty()) RefreshFromChildren();
}

} // namespace KqoTPS::AI
