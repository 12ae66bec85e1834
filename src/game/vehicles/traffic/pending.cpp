/*
 * Gives two Qzt_SceneManager operations empty bodies; calling either changes nothing.
 */
#include "game/vehicles/traffic/Qzt_SceneManager.h"

void Qzt_SceneManager::TirarDasListas(const std::unordered_set<Ref<Qzt_Waypoint>>& waypoints) {}

void Qzt_SceneManager::UpdateEverything() {}
