/*
 * Fills a grid of ground heights in four steps that must keep their order: raw landform, levelling
 * for terraces, cutting for roads, then lowering whatever still stands above a terrace. Roads go
 * after terraces, so they win where both claim a corner. The last step reads the distance to the
 * road that the cutting step stores. All steps work on `m_samples`, and the parallel loops share
 * it without locks because each job keeps to its own rows.
 */
#include "content/town/plan/Terrain.h"

#include "content/town/plan/Landform.h"
#include "content/town/plan/RoadNetwork.h"
#include "engine/core/Jobs.h"

#include <algorithm>
#include <cmath>

namespace content::town {
namespace {

/// Every corner of a cell that a road touches is at the road's level: a cell's diagonal, rounded up.
constexpr float kLevelVerge = 7.2f;
// Past the verge, the ground eases from road level back to its own height over this width, so a
// road reaches 7.2 + 24 = 31.2 m from its kerb.
constexpr float kBankWidth = 24;
constexpr float kTerraceMargin = 4;
constexpr float kTerraceBank = 16;
constexpr float kPortalHalfWidth = 20;

/// The nearest road to a grid corner.
struct RoadClaim {
    // Starts at the full reach, so a corner that no road comes near reports 31.2 m.
    float fromKerb = kLevelVerge + kBankWidth;
    float height = 0;
    /// Heights of all roads in reach, weighted by nearness: banks between two roads would otherwise have a step.
    float blended = 0;
    float weight = 0;

    // Squaring the nearness lets a close road outweigh a distant one. Two roads equally near at
    // heights 10 and 14 blend to 12, whichever of them counts as nearest.
    void offer(float distance, float roadHeight) {
        const float nearness = easeBetween(kLevelVerge + kBankWidth, 0, distance);
        blended += roadHeight * nearness * nearness;
        weight += nearness * nearness;
        if (distance < fromKerb) {
            fromKerb = distance;
            height = roadHeight;
        }
    }
};

bool isOverTunnel(Vec2 point) {
    return point.x > kTunnel.westX && point.x < kTunnel.eastX && std::abs(point.y - kTunnel.z) < 60;
}

} // namespace

// There is one more corner than cells each way, 341 by 321 samples.
Terrain::Terrain(const Landform& land, const RoadNetwork& roads, std::span<const Terrace> terraces)
    : m_samples(indexOf(kColumns, kRows) + 1) {
    Jobs::parallelFor(kRows + 1, [&](int row) {
        for (int column = 0; column <= kColumns; ++column) {
            const Vec2 point = cornerAt(column, row);
            const float inland = land.inlandAt(point);
            m_samples[indexOf(column, row)] = {land.heightAt(point, inland), inland, 0};
        }
    });
    for (const Terrace& terrace : terraces) {
        level(terrace);
    }
    cutRoads(roads);
    for (const Terrace& terrace : terraces) {
        keepUnder(terrace);
    }
}

template <class Visit> void Terrain::forCornersNear(Vec2 centre, float reach, Visit visit) {
    forCornersNear(centre, reach, 0, kRows, visit);
}

// Visits a square, not a circle, so visitors must test the distance themselves. The casts cut
// towards zero, which may add a corner just out of reach but loses none inside.
template <class Visit> void Terrain::forCornersNear(Vec2 centre, float reach, int firstRow, int lastRow, Visit visit) {
    const Vec2 low = (centre - kMin - Vec2{reach, reach}) / kCell;
    const Vec2 high = (centre - kMin + Vec2{reach, reach}) / kCell;
    for (int row = std::max(firstRow, static_cast<int>(low.y)); row <= std::min(lastRow, static_cast<int>(high.y));
         ++row) {
        const int lastColumn = std::min(kColumns, static_cast<int>(high.x));
        for (int column = std::max(0, static_cast<int>(low.x)); column <= lastColumn; ++column) {
            visit(indexOf(column, row), cornerAt(column, row));
        }
    }
}

// Full terrace height up to 4 m outside the area, fading out at 20 m. Where two terraces overlap,
// the later one works on what the earlier one left.
void Terrain::level(const Terrace& terrace) {
    const float reach = kTerraceMargin + kTerraceBank;
    forCornersNear(terrace.area.centre, terrace.area.radius() + reach, [&](size_t index, Vec2 point) {
        float& height = m_samples[index].height;
        height = std::lerp(height, terrace.height, easeBetween(reach, kTerraceMargin, terrace.area.distanceTo(point)));
    });
}

void Terrain::keepUnder(const Terrace& terrace) {
    forCornersNear(terrace.area.centre, terrace.area.radius() + kCell, [&](size_t index, Vec2 point) {
        Sample& sample = m_samples[index];
        // Corners up to a cell outside count too, as the slope of their cells runs into the area.
        // `fromRoad` is set by `cutRoads`, so this has to run after it.
        if (terrace.area.distanceTo(point) < kCell && sample.fromRoad > kCell) {
            sample.height = std::min(sample.height, terrace.height);
        }
    });
}

void Terrain::cutRoads(const RoadNetwork& roads) {
    struct Piece {
        Vec3 from, to;
        float halfWidth;
    };
    std::vector<Piece> pieces;
    for (const Stretch& stretch : roads.stretches) {
        for (size_t i = 1; i < stretch.sections.size(); ++i) {
            pieces.push_back({stretch.sections[i - 1].centre, stretch.sections[i].centre, stretch.profile.halfWidth});
        }
    }
    for (const Junction& junction : roads.junctions) {
        for (const JunctionArm& arm : junction.arms) {
            pieces.push_back({junction.centre, arm.mouth.centre, roads.stretchOf(arm).profile.halfWidth});
        }
    }
    // Bands of rows side by side: each corner still hears from the road's pieces in their order, which its blend of
    // their heights adds up in.
    constexpr int kRowsABand = 16;
    std::vector<RoadClaim> claims(m_samples.size());
    Jobs::parallelFor((kRows + kRowsABand) / kRowsABand, [&](int band) {
        const int firstRow = band * kRowsABand;
        const int lastRow = std::min(kRows, firstRow + kRowsABand - 1);
        for (const auto& [from, to, halfWidth] : pieces) {
            // The reach is taken from one end of the piece, so its whole length is added to cover
            // corners near the other end.
            const float reach = halfWidth + kLevelVerge + kBankWidth + distance(from, to);
            forCornersNear(planar(from), reach, firstRow, lastRow, [&](size_t index, Vec2 point) {
                const Vec3 nearest = lerp(from, to, shareAlong(point, planar(from), planar(to)));
                claims[index].offer(distance(point, planar(nearest)) - halfWidth, nearest.y);
            });
        }
    });
    // A reach as long as the grid's diagonal, from its lowest corner, takes in all corners.
    forCornersNear(kMin, (kMax - kMin).length(), [&](size_t index, Vec2 point) {
        const RoadClaim& road = claims[index];
        Sample& sample = m_samples[index];
        sample.fromRoad = road.fromKerb;
        if (road.weight <= 0) {
            return;
        }
        const float bank = easeBetween(kLevelVerge, kLevelVerge + kBankWidth, road.fromKerb);
        if (isOverTunnel(point)) {
            const float portal = road.height + kTunnel.cover - 0.5f;
            // Counted from one cell inside the nearer portal, so the ground there stays at the
            // portal's height before it rises to the hill within 30 m.
            const float fromPortal = std::min(point.x - kTunnel.westX, kTunnel.eastX - point.x) - kCell;
            sample.height =
                std::lerp(portal, std::max(sample.height, portal), std::max(bank, easeBetween(0, 30, fromPortal)));
            return;
        }
        // The nearest road rules on the verge. Further out the blend takes over, because the
        // nearest height alone would jump midway between two roads.
        const float level = std::lerp(road.height, road.blended / road.weight, bank) - kUnderRoad;
        sample.height = std::lerp(level, sample.height, bank);
    });
}

// Central differences: if the next column is 1 m higher than the previous one, the result is (-1,
// 10, 0) normalized, leaning away from the rise.
Vec3 Terrain::normalAt(int column, int row) const {
    return Vec3{corner(column - 1, row).height - corner(column + 1, row).height, 2 * kCell,
                corner(column, row - 1).height - corner(column, row + 1).height}
        .normalized();
}

bool Terrain::isHole(int column, int row) {
    const Vec2 centre = cornerAt(column, row) + Vec2{kCell, kCell} / 2;
    // The centre has to lie within a cell of the tunnel's end, which leaves at most one column of
    // cells at each portal.
    const bool atPortal = centre.x < kTunnel.westX + kCell || centre.x > kTunnel.eastX - kCell;
    return atPortal && isOverTunnel(centre) && std::abs(centre.y - kTunnel.z) < kPortalHalfWidth;
}

} // namespace content::town
