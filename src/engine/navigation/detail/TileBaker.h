#pragma once

#include "engine/math/Shapes.h"
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <Recast.h>

namespace engine::navigation {

/// Without data when nothing in the tile can be crossed.
struct BakedTile {
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, dtFree};
    int size = 0;
    int polygonCount = 0;
};

/// Cuts the geometry into square tiles, each of which can be baked on its own thread.
class TileBaker {
public:
    TileBaker(const NavGeometry& geometry, const NavBakeSettings& settings);

    int tileCount() const { return int(m_triangles.size()); }
    const Vec3& origin() const { return m_origin; }
    float tileSize() const { return float(m_settings.tileCells) * m_settings.cellSize; }

    BakedTile bake(int tile) const;

private:
    void sortIntoTiles();
    rcConfig configFor(int tile) const;
    void rasterize(int tile, const rcConfig& config, rcContext& context, rcCompactHeightfield& ground) const;
    void carveBlocks(const rcConfig& config, rcContext& context, rcCompactHeightfield& ground) const;
    BakedTile pack(int tile, rcPolyMesh& polygons, const rcPolyMeshDetail& heights) const;

    const NavGeometry& m_geometry;
    const NavBakeSettings& m_settings;
    rcConfig m_config{}; ///< What all tiles share.
    Vec3 m_origin;
    float m_top = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<int>> m_triangles; ///< For each tile, those that reach into it or its border.
};

} // namespace engine::navigation
