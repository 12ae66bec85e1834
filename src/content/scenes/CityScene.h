#pragma once

#include "engine/Prelude.h"

#include "game/boot/Cenas.h"

namespace content {

inline constexpr const char* kCitySceneName = KelsaBoot::k_CenaDaCidade;

/// The three roots of the city scene, handed to each recipe that adds something to it.
struct CityRoots {
    Ref<SceneObject> systems;
    Ref<SceneObject> world;
    Ref<SceneObject> character;
};

/// Starts modelling the town on a worker, for the city's first load to take: from the start screen, so that pressing
/// JOGAR finds it ready.
void prepareCityAhead();
/// Starts, beside the town, what the menu's frames and the start screen's first ones would otherwise wait for: the
/// chosen vehicle's model and its engine's bank, and the police motorcycle's bank.
void prepareVehiclesAhead();
void installCityScene();
/// While the police's mesh bakes after arrival their questions are answered without it, so that a chase begun then
/// never waits for it; with `wait`, they wait for it instead, for a game whose answers must not depend on how soon a
/// worker ends, as the driver's.
void waitForThePoliceMeshWhileItBakes(bool wait);

} // namespace content
