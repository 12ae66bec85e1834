#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::AI {

/// An ordered path of world points for a patrol. Its points are its children's positions, taken when it is created;
/// a scene may instead fill `WaypointPathPositions` itself, which then stands.
class WaypointPath : public Behaviour {
public:
    std::vector<Vec3> WaypointPathPositions;
    /// Whether the last point leads back to the first, for the editor's guide and the scene's own drawing.
    bool ClosedLoop = false;

    /// Takes the children's positions again, as after the path was moved.
    void RefreshFromChildren();

    void onCreate();
};

} // namespace KqoTPS::AI
