#pragma once

#include "engine/Prelude.h"

/// A point of a traffic lane.
class Qzt_Waypoint : public Behaviour {
public:
    Ref<Qzt_Waypoint> nextWaypoint; ///< Null at the lane's end.
};
