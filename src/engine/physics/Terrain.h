#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

/// How much of each kind of ground covers each cell of a terrain.
class TerrainData : public Resource {
public:
    Vec3 size = Vec3::one();    ///< Metres, from its object's position along +x, +y and +z.
    int columns = 0, rows = 0;  ///< Along x and z.
    std::vector<float> weights; ///< By row, then column, then layer.
    /// Each layer's name and, after a "/", its colour texture's name.
    std::vector<std::string> layerNames;

    int layerCount() const { return columns > 0 && rows > 0 ? int(weights.size()) / (columns * rows) : 0; }
};

/// Says that the collider on its object is ground of several kinds, and where each lies.
class Terrain final : public Component {
public:
    Asset<TerrainData> data;
};

} // namespace engine
