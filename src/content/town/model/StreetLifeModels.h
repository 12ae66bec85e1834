#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/StreetLife.h"

namespace content::town {

/// The name of the colliders of the bins, barrels and motorbikes that stand in the street.
inline constexpr const char* kStreetThingName = "Mobiliario";
/// And of the cars at the kerbs, which stand by the road's edge on purpose.
inline constexpr const char* kKerbsideCarName = "Carro estacionado";

/// Draws the clutter that stands in the patch, and the colliders of the kerbside cars there.
void modelStreetLife(const StreetLife& life, Patch& patch);

/// A roof tank of one of the town's kinds, chosen by where it stands.
void addVariedWaterTank(const Sketch& sketch, Vec3 foot);
/// What a flat roof may hold besides its tank: a washing line, a few crates, a chair.
void addRooftopLife(const Sketch& sketch, const Block& roof);

} // namespace content::town
