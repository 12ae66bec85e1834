#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the parcel van's template, with its cargo, its decals and the cardboard that the parcels share.
void installParcels();

/// The parcels job, the warehouse at the town's "PointEncomendas", and the van's slot beside it.
void addParcels(SceneObject& systems);

} // namespace content
