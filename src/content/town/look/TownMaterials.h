#pragma once

#include "engine/Prelude.h"
#include "engine/render/Material.h"

namespace content::town {

/// The few materials that the whole town is drawn with.
struct TownMaterials {
    /// Everything solid. Raising its `_EmissionColor` lights the windows and signs.
    Asset<Material> solid;
    /// Leaves, railings and whatever else has holes in it.
    Asset<Material> cutout;
    Asset<Material> sea;
    /// The waves that run up the sand.
    Asset<Material> surf;
    /// Dark until the traffic light gives it an `_EmissionColor`.
    Asset<Material> signalLamp;
    Asset<Material> crate;

    /// Paints the atlases, across the cores. Any thread.
    static TownMaterials paint();
};

} // namespace content::town
