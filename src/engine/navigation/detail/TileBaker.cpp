/*
 * Turns triangles and solid blocks into Detour tiles, one square of a grid at a time. The
 * constructor converts the settings to cells, sizes the grid and lists the triangles near each
 * tile; bake then changes no member and can take the tiles in any order. Within bake the order is
 * fixed, as each stage works on the one before, from raster to regions, outlines, polygons and
 * heights. A tile without ground comes back empty, and a stage that fails throws.
 */
#include "engine/navigation/detail/TileBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <stdexcept>

namespace engine::navigation {
namespace {

/// Cells that a tile looks beyond the agent's radius, so that it agrees with its neighbours.
constexpr int kBorderCells = 3;
constexpr float kLongestEdge = 24;
constexpr float kOutlineErrorCells = 1.3f;
constexpr int kSmallestRegionCells = 400;
constexpr float kHeightSampleCells = 8;
constexpr float kHeightErrorCells = 2;

// In Recast 0 is no ground and the higher number wins, so our areas are stored counting down.
unsigned char toRecastArea(int area) {
    // Area 0 becomes 16 and area 15 becomes 1, which leaves 0 for no ground; fromRecastArea is the
    // same sum and undoes it.
    return static_cast<unsigned char>(NavGeometry::kAreaCount - area);
}
unsigned char fromRecastArea(unsigned char area) {
    return static_cast<unsigned char>(NavGeometry::kAreaCount - area);
}

// Ties a Recast object to its release function, so that it is freed too when require throws.
template <class T> std::unique_ptr<T, void (*)(T*)> own(T* object, void (*release)(T*)) {
    return {object, release};
}

void require(bool succeeded, const char* stage) {
    if (!succeeded) throw std::runtime_error(std::string("Baking a navigation tile failed at its ") + stage);
}

} // namespace

TileBaker::TileBaker(const NavGeometry& geometry, const NavBakeSettings& settings)
    : m_geometry(geometry), m_settings(settings) {
    m_config.cs = settings.cellSize;
    m_config.ch = settings.cellHeight;
    // Headroom is rounded up so that the agent fits, step and radius to the nearest cell. The
    // defaults give 20, 4 and 3 cells, a border of 6 and a grid of 128 + 12 = 140.
    m_config.walkableHeight = int(std::ceil(settings.agentHeight / settings.cellHeight));
    m_config.walkableClimb = int(std::lround(settings.maxStep / settings.cellHeight));
    m_config.walkableRadius = int(std::lround(settings.agentRadius / settings.cellSize));
    m_config.borderSize = m_config.walkableRadius + kBorderCells;
    m_config.width = m_config.height = settings.tileCells + 2 * m_config.borderSize;
    m_config.minRegionArea = int(settings.smallestIsland / (settings.cellSize * settings.cellSize));
    m_config.maxEdgeLen = int(kLongestEdge / settings.cellSize);

    // Reads the first corner unasked, so the geometry must hold at least one triangle.
    Vec3 low = geometry.corners[0];
    Vec3 high = low;
    for (const Vec3& corner : geometry.corners) {
        low = minEach(low, corner);
        high = maxEach(high, corner);
    }
    m_origin = low.withY(low.y - settings.cellHeight);
    m_top = high.y + settings.agentHeight;
    // The 1 covers the part tile at the end: a width of 2.3 tiles makes 3 columns.
    m_columns = int((high.x - low.x) / tileSize()) + 1;
    m_rows = int((high.z - low.z) / tileSize()) + 1;
    sortIntoTiles();
}

void TileBaker::sortIntoTiles() {
    m_triangles.resize(size_t(m_columns) * m_rows);
    // Triangles are listed under each tile whose border they may reach, as a tile builds that
    // ground too, to match its neighbours at the seam.
    const Vec3 border = Vec3::one() * (float(m_config.borderSize) * m_config.cs);
    for (int triangle = 0; triangle < int(m_geometry.areas.size()); ++triangle) {
        const Vec3* corner = &m_geometry.corners[triangle * 3];
        const Vec3 low = (minEach(minEach(corner[0], corner[1]), corner[2]) - border - m_origin) / tileSize();
        const Vec3 high = (maxEach(maxEach(corner[0], corner[1]), corner[2]) + border - m_origin) / tileSize();
        for (int row = std::max(int(low.z), 0); row <= std::min(int(high.z), m_rows - 1); ++row)
            for (int column = std::max(int(low.x), 0); column <= std::min(int(high.x), m_columns - 1); ++column)
                m_triangles[row * m_columns + column].push_back(triangle);
    }
}

rcConfig TileBaker::configFor(int tile) const {
    rcConfig config = m_config;
    const float border = float(config.borderSize) * config.cs;
    // Tiles are numbered row by row: with 5 columns, tile 7 is column 2, row 1.
    const Vec3 corner = m_origin + Vec3(tile % m_columns, 0, tile / m_columns) * tileSize();
    const Vec3 low = corner - Vec3(border, 0, border);
    const Vec3 high = (corner + Vec3::one() * (tileSize() + border)).withY(m_top);
    rcVcopy(config.bmin, &low.x);
    rcVcopy(config.bmax, &high.x);
    return config;
}

BakedTile TileBaker::bake(int tile) const {
    if (m_triangles[tile].empty()) return {};
    const rcConfig config = configFor(tile);
    rcContext context(false);

    const auto ground = own(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    rasterize(tile, config, context, *ground);
    // Before the margins, so that the mesh keeps its distance from blocks as well.
    carveBlocks(config, context, *ground);
    require(rcErodeWalkableArea(&context, config.walkableRadius, *ground), "margins");
    require(rcBuildDistanceField(&context, *ground), "distances");
    // Islands below minRegionArea go, except those touching the tile's border, whose full size
    // cannot be known here.
    require(rcBuildRegions(&context, *ground, config.borderSize, config.minRegionArea, kSmallestRegionCells),
            "regions");

    const auto outlines = own(rcAllocContourSet(), rcFreeContourSet);
    require(rcBuildContours(&context, *ground, kOutlineErrorCells, config.maxEdgeLen, *outlines), "outlines");
    if (outlines->nconts == 0) return {};

    const auto polygons = own(rcAllocPolyMesh(), rcFreePolyMesh);
    require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons), "polygons");
    if (polygons->npolys == 0) return {};

    const auto heights = own(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // With the defaults, heights are sampled every 3.2 m and may be off by 0.2 m.
    require(rcBuildPolyMeshDetail(&context, *polygons, *ground, kHeightSampleCells * config.cs,
                                  kHeightErrorCells * config.ch, *heights),
            "heights");
    return pack(tile, *polygons, *heights);
}

void TileBaker::rasterize(int tile, const rcConfig& config, rcContext& context, rcCompactHeightfield& ground) const {
    const auto solid = own(rcAllocHeightfield(), rcFreeHeightField);
    require(rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                config.ch),
            "grid");

    // At 35 degrees this is about 0.82. Multiplying by facing's length spares normalizing, and a
    // triangle without area fails the test, as 0 is not above 0.
    const float leastUpright = std::cos(m_settings.maxSlope * RC_PI / 180);
    for (const int triangle : m_triangles[tile]) {
        const Vec3* corner = &m_geometry.corners[triangle * 3];
        const int area = m_geometry.areas[triangle];
        const Vec3 facing = cross(corner[1] - corner[0], corner[2] - corner[0]);
        const bool isGround = area != NavGeometry::kObstacle && facing.y > leastUpright * facing.length();
        // Walls and steep faces go in as well, as they take headroom from the ground below them.
        require(rcRasterizeTriangle(&context, &corner[0].x, &corner[1].x, &corner[2].x,
                                    isGround ? toRecastArea(area) : RC_NULL_AREA, *solid, config.walkableClimb),
                "triangles");
    }
    // This filter can turn low obstacles into ground, while the next two only take ground away, so
    // it comes first.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    require(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, ground), "ground");
}

/// Triangles only make a block's walls. The ground inside would stay as an island that nearest-point searches find.
void TileBaker::carveBlocks(const rcConfig& config, rcContext& context, rcCompactHeightfield& ground) const {
    const Bounds tile = Bounds::fromMinMax({config.bmin[0], config.bmin[1], config.bmin[2]},
                                           {config.bmax[0], config.bmax[1], config.bmax[2]});
    for (const NavGeometry::Block& block : m_geometry.blocks) {
        // A block farther off than half its diagonal cannot touch the tile: size (6, 2, 3) gives
        // 49 / 4 = 12.25, the square of 3.5.
        if (tile.distanceSquared(block.pose.position) > block.size.lengthSquared() / 4) continue;
        const Bounds box({}, block.size);
        const Vec3 footprint[] = {block.pose.transformPoint(box.corner(0)), block.pose.transformPoint(box.corner(1)),
                                  block.pose.transformPoint(box.corner(5)), block.pose.transformPoint(box.corner(4))};
        const float height = block.pose.position.y;
        // Starts maxStep lower to clear ground just under the base too: position 1, extents.y 1
        // and a step of 0.4 give -0.4 to 2.
        rcMarkConvexPolyArea(&context, &footprint[0].x, int(std::size(footprint)),
                             height - box.extents.y - m_settings.maxStep, height + box.extents.y, RC_NULL_AREA, ground);
    }
}

BakedTile TileBaker::pack(int tile, rcPolyMesh& polygons, const rcPolyMeshDetail& heights) const {
    // A polygon's flags are its area's bit, so that a query's area mask is simply its filter.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.areas[i] = fromRecastArea(polygons.areas[i]);
        // Area 3 was stored as 13, comes back as 3 and gets flag 8; the 16 areas just fill the 16
        // bits.
        polygons.flags[i] = static_cast<unsigned short>(1 << polygons.areas[i]);
    }

    dtNavMeshCreateParams parts{};
    parts.verts = polygons.verts;
    parts.vertCount = polygons.nverts;
    parts.polys = polygons.polys;
    parts.polyAreas = polygons.areas;
    parts.polyFlags = polygons.flags;
    parts.polyCount = polygons.npolys;
    parts.nvp = polygons.nvp;
    parts.detailMeshes = heights.meshes;
    parts.detailVerts = heights.verts;
    parts.detailVertsCount = heights.nverts;
    parts.detailTris = heights.tris;
    parts.detailTriCount = heights.ntris;
    parts.walkableHeight = m_settings.agentHeight;
    parts.walkableRadius = m_settings.agentRadius;
    parts.walkableClimb = m_settings.maxStep;
    // Detour's tile y is our row, which runs along z.
    parts.tileX = tile % m_columns;
    parts.tileY = tile / m_columns;
    rcVcopy(parts.bmin, polygons.bmin);
    rcVcopy(parts.bmax, polygons.bmax);
    parts.cs = m_config.cs;
    parts.ch = m_config.ch;
    parts.buildBvTree = true;

    BakedTile baked;
    unsigned char* data = nullptr;
    require(dtCreateNavMeshData(&parts, &data, &baked.size), "packing");
    // Detour allocated this buffer and leaves freeing it to the caller, so baked takes it over.
    baked.data.reset(data);
    baked.polygonCount = polygons.npolys;
    return baked;
}

} // namespace engine::navigation
