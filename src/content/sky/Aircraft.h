#pragma once

#include "engine/Prelude.h"

namespace content {

/// The police helicopter's body: the scene helicopter's shape, in its units and axes, in a police scheme.
inline constexpr const char* kPoliceHelicopterBody = "ZavivuvAzuv/HelicopteroDaPolicia/Fuselagem";

void installPoliceHelicopter();
/// Parks the airliner and the helicopter out of sight; the game flies them.
void addAircraft(Ref<SceneObject> world);

} // namespace content
