/*
 * Collects triangles, bakes them into a tiled Detour mesh, and converts that mesh to bytes and
 * back. Baking runs the tiles in parallel, then adds them one by one, because their number decides
 * how reference bits are shared out. Bad input to baking throws, while read() returns null for
 * bytes it cannot use. Each tile's buffer passes to the Detour mesh once it has been added.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Bytes.h"
#include "engine/core/Jobs.h"
#include "engine/navigation/detail/TileBaker.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

/// A polygon's reference has this many bits for its tile and its number together.
constexpr int kReferenceBits = 22;

void check(bool condition, const char* fault) {
    if (!condition) throw std::invalid_argument(std::string("Cannot bake a navigation mesh: ") + fault);
}

} // namespace

void NavGeometry::addTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices, int area,
                               const Mat4& placement) {
    // All checks run before the first corner is stored, so rejected input leaves the geometry as
    // it was.
    check(area >= 0 && area <= kObstacle, "there is no such area");
    check(indices.size() % 3 == 0, "the indices do not make whole triangles");
    check(std::ranges::all_of(indices, [&](uint32_t index) { return index < vertices.size(); }), "a vertex is missing");
    for (const uint32_t index : indices) corners.push_back(placement.transformPoint(vertices[index]));
    // Only the new entries receive this area: adding 12 triangles to 2 makes 14 entries, and the
    // first 2 keep theirs.
    areas.resize(corners.size() / 3, uint8_t(area));
}

void NavGeometry::addObstacle(Vec3 center, Vec3 size, Quat rotation) {
    const Bounds box({}, size);
    Vec3 vertices[8];
    for (int corner = 0; corner < 8; ++corner) vertices[corner] = center + rotation * box.corner(corner);
    // Two triangles for each side, indexing the corners as Bounds::corner() numbers them. All are
    // wound so that the cross product of their first two edges points outwards; keep that order
    // when editing.
    constexpr uint32_t kSides[] = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                                   2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    addTriangles(vertices, kSides, kObstacle);
    blocks.push_back({Pose{center, rotation}, size});
}

Asset<NavMesh> NavMesh::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    check(settings.cellSize > 0 && settings.cellHeight > 0 && settings.tileCells > 0, "cells and tiles need a size");
    check(!geometry.areas.empty() && geometry.corners.size() == geometry.areas.size() * 3, "there are no triangles");
    check(std::ranges::all_of(geometry.corners, &Vec3::isFinite), "a vertex is not finite");

    const navigation::TileBaker baker(geometry, settings);
    std::vector<navigation::BakedTile> tiles(baker.tileCount());
    // Each job writes only its own slot, so no lock is needed and the tile order does not depend
    // on which job ends first.
    Jobs::parallelFor(baker.tileCount(), [&](int index) { tiles[index] = baker.bake(index); });
    // Empty tiles go before the bits are counted, so they use up no references.
    std::erase_if(tiles, [](const navigation::BakedTile& tile) { return !tile.data; });

    // Rounds the tile count up to a power of two: 5 tiles need 3 bits, which allows 8 tiles and
    // leaves 19 bits, or 524288 polygons a tile. The minimum of 1 keeps the logarithm valid when
    // no tile is left.
    const int tileBits = int(dtIlog2(dtNextPow2(unsigned(std::max<size_t>(tiles.size(), 1)))));
    dtNavMeshParams layout{};
    // Reads three floats starting at x, so it needs y and z to follow directly in Vec3.
    dtVcopy(layout.orig, &baker.origin().x);
    layout.tileWidth = layout.tileHeight = baker.tileSize();
    layout.maxTiles = 1 << tileBits;
    layout.maxPolys = 1 << (kReferenceBits - tileBits);

    const Asset<NavMesh> mesh = new NavMesh();
    mesh->m_tiles.reset(dtAllocNavMesh(), dtFreeNavMesh);
    check(dtStatusSucceed(mesh->m_tiles->init(&layout)), "there are too many tiles");
    for (navigation::BakedTile& tile : tiles) {
        check(tile.polygonCount <= layout.maxPolys, "a tile has too many polygons");
        // The flag makes the mesh free the buffer, but only after success; on a throw the tile
        // still owns it.
        check(dtStatusSucceed(mesh->m_tiles->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)),
              "a tile does not fit");
        tile.data.release(); // the mesh frees it now
        mesh->m_polygonCount += tile.polygonCount;
    }
    return mesh;
}

// Writes the layout, the polygon count and then one array for each used slot. read() must take
// them in the same order.
std::vector<std::uint8_t> NavMesh::write() const {
    ByteWriter out;
    const dtNavMesh& tiles = *m_tiles;
    out.put(*tiles.getParams());
    out.put<std::int32_t>(m_polygonCount);
    // In the order of their slots, which is the order they were added in: added again so, each gets the same
    // reference.
    for (int i = 0; i < tiles.getMaxTiles(); ++i) {
        const dtMeshTile* tile = tiles.getTile(i);
        if (tile && tile->header && tile->dataSize > 0)
            out.putArray(std::span<const std::uint8_t>(tile->data, std::size_t(tile->dataSize)));
    }
    // The move is needed because returning a member of a local would copy it.
    return std::move(out.bytes);
}

Asset<NavMesh> NavMesh::read(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    const auto layout = in.get<dtNavMeshParams>();
    const auto polygons = in.get<std::int32_t>();
    if (!in.ok() || layout.maxTiles <= 0 || layout.maxPolys <= 0) return nullptr;
    const Asset<NavMesh> mesh = new NavMesh();
    mesh->m_tiles.reset(dtAllocNavMesh(), dtFreeNavMesh);
    if (!dtStatusSucceed(mesh->m_tiles->init(&layout))) return nullptr;
    while (!in.atEnd()) {
        const std::vector<std::uint8_t> tile = in.getArray<std::uint8_t>();
        // addTile() reads the header first, so anything shorter is refused here.
        if (!in.ok() || tile.size() < sizeof(dtMeshHeader)) return nullptr;
        // The mesh releases tiles with Detour's own allocator, so the bytes must be copied out of
        // the vector into such a block.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        if (!dtStatusSucceed(mesh->m_tiles->addTile(data, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile still belongs to this function.
            dtFree(data);
            return nullptr;
        }
    }
    mesh->m_polygonCount = polygons;
    return mesh;
}

} // namespace engine
