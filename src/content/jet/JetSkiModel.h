#pragma once

#include "engine/Prelude.h"

namespace content {

/// The jet ski as its trailer carries it: a node "JetSki" under `parent`, at `onde` in the parent's space, bow along
/// the parent's +z and keel at its origin. Its hull, deck and seat are "JetSkiMalha", its turning bar
/// "JetGuidaoMalha" under the pivot "Jet_Guidao", and "JetSkiLOD1" the whole of it for far away; the bow, stern,
/// seat, footrests, grips, nozzle and the bar's axis are named nodes for the rider and the water.
Ref<SceneObject> jetSkiModel(const SceneEntity* parent, Vec3 onde);

} // namespace content
