#pragma once

#include "engine/Prelude.h"

class Qzt_Waypoint;

/// Lists the scene's lanes and waypoints for the traffic.
class Qzt_SceneManager : public Behaviour {
public:
    bool listasDaCena = false; ///< The lists came with the scene.
    std::vector<Ref<Qzt_Waypoint>> allWaypoints;

    void TirarDasListas(const std::unordered_set<Ref<Qzt_Waypoint>>& waypoints);
    void UpdateEverything();
};
