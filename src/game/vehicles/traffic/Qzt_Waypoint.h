#pragma once

#include "engine/Prelude.h"

class Qzt_Lane;

/// A point of a traffic lane. Its object faces the way of travel.
class Qzt_Waypoint : public Behaviour {
public:
    Vec3 waypointPosition; ///< Cached by the lane; zero means that it is not.
    Ref<Qzt_Lane> connectedLane;
    Ref<Qzt_Waypoint> nextWaypoint; ///< Null at the lane's end.
    Ref<Qzt_Waypoint> previousWaypoint;
    Ref<Qzt_Waypoint> interConnectionWaypoint; ///< Where a car may turn off into another lane.
    int index = 0;
    bool firstWaypoint = false;
    bool lastWaypoint = false;
    float radius = 1.5f;    ///< A car has passed it once its look-ahead point comes this near.
    float targetSpeed = 80; ///< km/h.
    float wait = 0;         ///< Seconds for which a car stops here.

    // Derived by `UpdateWaypoint`: km/h, metres and degrees.
    float desiredSpeedForNextWaypoint = 50;
    float desiredSpeedForInterConnectionWaypoint = 50;
    float distanceToNextWaypoint = 0;
    float distanceToInterConnectionWaypoint = 0;
    float angleToNextWaypoint = 0;
    float angleToInterConnectionWaypoint = 0;

    bool ignoreGizmos = false; ///< For tools that draw the lanes.

    /// The cached position, or its object's when there is none.
    Vec3 KnownPosition() const {
        return approximately(waypointPosition, {}) ? transform()->position() : waypointPosition;
    }
    void UpdateWaypoint();
};
