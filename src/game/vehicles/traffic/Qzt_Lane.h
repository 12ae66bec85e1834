#pragma once

#include "game/vehicles/traffic/Qzt_Waypoint.h"

/// A one-way chain of waypoints, which are its object's children.
class Qzt_Lane : public Behaviour {
public:
    std::vector<Ref<Qzt_Waypoint>> waypoints;
    int laneIndex = 0;

    bool supportedLight = true;
    bool supportedMedium = true;
    bool supportedHeavy = true;
    bool supportedSedan = true;
    bool supportedTaxi = true;
    bool supportedBus = true;
    bool supportedExotic = true;
    bool supportedVan = true;
    bool supportedPolice = true;

    bool hideMiddleWaypointsGizmos = false; ///< For tools that draw the lanes.

    /// Lists, names and turns its waypoints, and has them derive their values. To be called after any change.
    void UpdateLane();
};
