#pragma once

#include "engine/Prelude.h"
#include "game/kits/pelvra/core/EditorGuide.h"

namespace Pelvra::Npc {

/// A point of a patrol, claimed by the NPC walking to it so that no other heads there too.
class Waypoint : public Behaviour {
public:
    bool isOccupied = false;
    Ref<SceneObject> occupiedBy;
};

/// The waypoints of one patrol: its children, in child order.
class WaypointGroup : public Behaviour {
public:
    std::vector<Ref<Waypoint>> waypoints;
    /// Of its markers in the editor.
    Color waypointsColor{1, 0, 1, 1};

    void onCreate() { Refresh(); }
    void onUpdate() { Refresh(); }

    /// Keeps the list equal to the children: a removed child rebuilds it at once, an added one the frame after.
    void Refresh();
    /// A sphere of 0.5 m in the group's colour at each of its waypoints.
    void EditorGuides(std::vector<Core::GuideSphere>& spheres) const;
};

} // namespace Pelvra::Npc
