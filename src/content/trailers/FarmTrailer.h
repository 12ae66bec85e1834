#pragma once

#include "engine/Prelude.h"

namespace content {

namespace town {
struct TownPlan;
}

/// The lumberjack's trailer: its model root's name, which the job looks for.
inline constexpr const char* kFarmTrailerName = "farmtr1";
inline constexpr const char* kFarmTrailerTemplate = "Carretinhas/farmtr1";
/// Where it stands in the wood, its drawbar towards the road.
inline constexpr const char* kFarmTrailerPlace = "Vaga da carretinha";

/// Defines the trailer: a wooden bed with side boards and a rear door on a tandem axle, a drawbar, and six places for
/// logs, all hidden.
void installFarmTrailer();

/// Puts the trailer at its place in the wood, with the "monsterb" parked ahead of its drawbar.
void addFarmTrailer(const town::TownPlan& plan, const SceneEntity* parent);

} // namespace content
