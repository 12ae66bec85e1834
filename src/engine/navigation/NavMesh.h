#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Mat4.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class dtNavMesh;

namespace engine {

/// Bit n stands for navigation area n.
using AreaMask = uint32_t;

/// The triangles that a navigation mesh is baked from, in world space.
struct NavGeometry {
    /// Areas are numbered from 0 up to this, which marks walls and whatever else only gets in the way.
    static constexpr int kAreaCount = 16;
    static constexpr int kObstacle = kAreaCount;

    /// Where two areas lie at about the same height, the lower number wins.
    void addTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices, int area,
                      const Mat4& placement = {});
    /// A solid block that cannot be crossed or stood on.
    void addObstacle(Vec3 center, Vec3 size, Quat rotation = {});

    struct Block {
        Pose pose;
        Vec3 size;
    };

    std::vector<Block> blocks;
    std::vector<Vec3> corners;  ///< Three for each triangle.
    std::vector<uint8_t> areas; ///< One for each triangle.
};

/// Who a navigation mesh is for, and how finely it is made. Metres and degrees.
struct NavBakeSettings {
    float agentRadius = 1.2f; ///< The mesh keeps this far from walls and drops.
    float agentHeight = 2;
    float maxStep = 0.4f;
    float maxSlope = 35;
    float cellSize = 0.4f;
    float cellHeight = 0.1f;
    int tileCells = 128;
    float smallestIsland = 40; ///< m²
};

/// Baked ground to find ways over. It answers once given to Navigation::add().
class NavMesh : public Resource {
public:
    /// Safe on any thread, and spreads over the cores. Throws when the settings or the geometry make no sense.
    static Asset<NavMesh> bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});

    /// Its tiles as bytes, which `read` turns back into the same mesh, polygon references and all.
    std::vector<std::uint8_t> write() const;
    /// Null when the bytes are not a mesh that `write` made.
    static Asset<NavMesh> read(std::span<const std::uint8_t> bytes);

    int polygonCount() const { return m_polygonCount; }
    /// For the navigation module.
    const dtNavMesh& tiles() const { return *m_tiles; }

private:
    NavMesh() = default;

    std::shared_ptr<dtNavMesh> m_tiles;
    int m_polygonCount = 0;
};

} // namespace engine
