#pragma once

#include "engine/Prelude.h"

namespace content {

/// The chop shop's models: the parts pile "XJ6/Desmanche/" + id of each stolen bike, the torch machine
/// "MaquinaDoMacarico/MaquinaDoMacarico" and the torch "Macarico/Macarico" with their named points, their materials,
/// the blinking point's, and the torch's sparks and work lamp.
void installChopShop();

/// The pile model of a stolen bike: its base bike cut into the eight groups, which come off in that order.
Ref<SceneObject> buildPartsPile(std::string_view stolenId);
/// Which group of the pile a node of a bike model goes to, given its parent's; -1 for one left out.
int pileGroupOf(std::string_view node, int parentGroup);

/// The torch's sparks and its work lamp, to hang at its nozzle.
Ref<SceneObject> buildTorchSparks();
Ref<SceneObject> buildWorkLamp();

} // namespace content
