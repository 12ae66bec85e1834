#pragma once

#include "engine/core/Asset.h"

namespace engine {
class Material;
}

namespace content {

class VehicleModel;

// A trim vertex's u picks one texel of the finish mask. Where it lies inside that texel is free, and on an exhaust it
// says how hot that spot gets.

/// Hottest at the headers and in the mouth, and nearly cold along the silencer.
void mapExhaustHeat(VehicleModel& bike);
/// The trim material, glowing by that map in its emission colour.
engine::Asset<engine::Material> heatMaterial(const engine::Material& trim);

} // namespace content
