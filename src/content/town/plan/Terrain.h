#pragma once

#include "content/town/plan/Planar.h"

#include <algorithm>
#include <cmath>

namespace content::town {

class Landform;
struct RoadNetwork;

/// Ground levelled for a building or a yard.
struct Terrace {
    Footprint area;
    float height = 0;
};

/// The ground as a grid of heights: the landform, cut and filled for the terraces and the roads.
class Terrain {
public:
    static constexpr Vec2 kMin{-800, -200};
    static constexpr Vec2 kMax{900, 1400};
    static constexpr float kCell = 5;
    static constexpr int kColumns = static_cast<int>((kMax.x - kMin.x) / kCell);
    static constexpr int kRows = static_cast<int>((kMax.y - kMin.y) / kCell);
    /// How far the ground stays under the asphalt, so that it never shows through.
    static constexpr float kUnderRoad = 0.1f;

    struct Sample {
        float height = 0;
        /// Distance from the waterline, negative at sea.
        float inland = 0;
        /// Distance from the nearest kerb, negative on the road, and no more than some tens of metres.
        float fromRoad = 0;
    };

    Terrain(const Landform& land, const RoadNetwork& roads, std::span<const Terrace> terraces);

    static Vec2 cornerAt(int column, int row) {
        return kMin + Vec2{static_cast<float>(column), static_cast<float>(row)} * kCell;
    }
    /// Indices outside the grid read its edge.
    const Sample& corner(int column, int row) const {
        return m_samples[indexOf(std::clamp(column, 0, kColumns), std::clamp(row, 0, kRows))];
    }
    Vec3 normalAt(int column, int row) const;
    /// Follows the mesh: each cell is split from its lowest corner in x and z to its highest.
    Sample sampleAt(Vec2 point) const {
        const Vec2 place = (point - kMin) / kCell;
        const int column = static_cast<int>(std::floor(place.x));
        const int row = static_cast<int>(std::floor(place.y));
        const float across = place.x - static_cast<float>(column);
        const float up = place.y - static_cast<float>(row);
        const Sample& first = corner(column, row);
        const Sample& side = across > up ? corner(column + 1, row) : corner(column, row + 1);
        const Sample& last = corner(column + 1, row + 1);
        const float most = std::max(across, up);
        const float least = std::min(across, up);
        const auto mix = [&](float first, float side, float last) {
            return first + (side - first) * most + (last - side) * least;
        };
        return {mix(first.height, side.height, last.height), mix(first.inland, side.inland, last.inland),
                mix(first.fromRoad, side.fromRoad, last.fromRoad)};
    }
    float heightAt(Vec2 point) const { return sampleAt(point).height; }
    Vec3 groundAt(Vec2 point) const { return raised(point, heightAt(point)); }
    /// Digs away whatever would bury the terrace, but not the ground under a road.
    void keepUnder(const Terrace& terrace);
    /// True for the cells that the tunnel's portals stand in for.
    static bool isHole(int column, int row);

private:
    static size_t indexOf(int column, int row) { return static_cast<size_t>(row * (kColumns + 1) + column); }
    template <class Visit> void forCornersNear(Vec2 centre, float reach, Visit visit);
    /// Only those of the rows firstRow..lastRow.
    template <class Visit> void forCornersNear(Vec2 centre, float reach, int firstRow, int lastRow, Visit visit);
    void level(const Terrace& terrace);

    void cutRoads(const RoadNetwork& roads);

    std::vector<Sample> m_samples;
};

} // namespace content::town
