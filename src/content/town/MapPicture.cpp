/*
 * Paints the town's map from its plan, in horizontal bands that are worked on in parallel and
 * pasted into one picture. Each band lays down the land first, then buildings, landmarks, road
 * edges and road surfaces, so the later ones cover the earlier. A band has a painter of its own
 * and takes its positions from the world, which is what makes neighbouring bands meet without a
 * seam.
 */
#include "content/kit/Export.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/town/plan/Wilds.h"
#include "engine/core/Jobs.h"

namespace content::town {
namespace {

// Muted, so that the route and the markers stand out.
constexpr Color kLand = Color::hex(0x6f9463);
constexpr Color kWoods = Color::hex(0x567f56);
constexpr Color kBlocks = Color::hex(0x7d8a80);
constexpr Color kSand = Color::hex(0xdccb9c);
constexpr Color kShallows = Color::hex(0x62b0c8);
constexpr Color kDeepWater = Color::hex(0x37709f);
constexpr Color kBuilding = Color::hex(0xa3a9a8);
constexpr Color kLandmark = Color::hex(0xc4b99c);
constexpr Color kRoadEdge = Color::hex(0x454c50);
constexpr int kBands = 32;

Color roadColor(RoadKind kind) {
    return Color::hex(kind == RoadKind::Highway ? 0xf6dc94 : kind == RoadKind::Dirt ? 0xd0ac80 : 0xf4f4f0);
}

Color landColor(const Terrain& terrain, Vec2 point) {
    const Terrain::Sample ground = terrain.sampleAt(point);
    if (ground.inland < 2) {
        // `inland` is negative in the water. The water is halfway to its deepest colour 55 m out,
        // and sand takes over from 1 m before the shoreline to 1 m past it. The weights leave 0 to
        // 1, so this needs a `lerp` that clamps.
        return lerp(lerp(kShallows, kDeepWater, -ground.inland / 110), kSand, ground.inland / 2 + 0.5f);
    }
    // Relies on the order of the districts: those up to the favela take the tint of blocks near a
    // road, which fades out between 26 and 31 m from it.
    const float builtUp = districtAt(point) <= District::Favela ? easeBetween(31, 26, ground.fromRoad) : 0;
    const Color color = lerp(lerp(kLand, kWoods, woodedAt(point)), kBlocks, builtUp);
    const Vec2 toLight{-Terrain::kCell, Terrain::kCell};
    // Ground that rises away from the light faces it and is brightened: a 5 m difference gives
    // 0.11, and the clamp is met at about 9 m.
    const float relief = (terrain.heightAt(point - toLight) - terrain.heightAt(point + toLight)) * 0.022f;
    // Sand up to 48 m inland, then a blend into the land's colour that is complete at 52.
    return lerp(kSand, color.scaledRgb(1 + math::clamp(relief, -0.2f, 0.2f)), (ground.inland - 48) / 4);
}

/// The land's relief moved to one of the steps of the texture's five and six bits a channel by an ordered pattern:
/// its gentle slopes would otherwise show contours when the map is zoomed in. Flat fills are left exact.
Color dithered(Color color, int x, int y) {
    static constexpr int kPattern[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Stays within 0.47 of a step either way, so a channel already on a step rounds back to it.
    // One at 10.25 steps goes up to 11 in 4 of the pattern's 16 cells, which averages out right.
    const float offset = (kPattern[y % 4][x % 4] + 0.5f) / 16 - 0.5f;
    const auto toStep = [&](float channel, float steps) {
        return math::clamp(std::round(channel * steps + offset), 0.0f, steps) / steps;
    };
    return {toStep(color.r, 31), toStep(color.g, 63), toStep(color.b, 31), color.a};
}

/// Paints one horizontal band of the picture.
class MapBand {
public:
    MapBand(const TownPlan& plan, int side, int firstRow, int rows)
        : m_plan(plan), m_painter(side, rows),
          m_scale(static_cast<float>(side) / (TownPlan::kMapMax.x - TownPlan::kMapMin.x)),
          m_origin(TownPlan::kMapMin + Vec2(0, firstRow) / m_scale), m_firstRow(firstRow) {}

    Image paint() {
        const Vec2 size = Vec2(m_painter.width(), m_painter.height()) / m_scale;
        m_painter.shade([&](Vec2 uv, Color) {
            const Color land = landColor(m_plan.terrain, m_origin + uv * size);
            // The row is counted from the top of the whole picture, so the pattern runs on from
            // one band to the next.
            return dithered(land, int(uv.x * m_painter.width()), m_firstRow + int(uv.y * m_painter.height()));
        });
        for (const Lot& lot : m_plan.lots) {
            if (lot.kind != LotKind::Vacant) {
                fill(lot.footprint().grown(-0.8f), kBuilding);
            }
        }
        for (const Site& site : m_plan.sites) {
            if (site.hasFloor()) {
                fill(site.footprint().grown(-0.8f), kLandmark);
            }
        }
        // The edges of the whole network go down before any surface, so no edge is drawn across
        // another road where they meet.
        paintRoads(true);
        paintRoads(false);
        return toImage(m_painter);
    }

private:
    Vec2 toPixels(Vec2 point) const { return (point - m_origin) * m_scale; }

    void fill(const Footprint& area, Color color) {
        Outline corners;
        for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            corners.push_back(toPixels(area.toWorld(corner.x * area.width / 2, corner.y * area.depth / 2)));
        }
        m_painter.polygon(corners, color);
    }

    void paintRoads(bool edges) {
        constexpr float kEdgeWidth = 1.5f;
        // Backwards, so that the stretches listed first are painted last and lie on top.
        for (auto stretch = m_plan.roads.stretches.rbegin(); stretch != m_plan.roads.stretches.rend(); ++stretch) {
            const float width = (2 * stretch->profile.halfWidth + (edges ? 2 * kEdgeWidth : 0)) * m_scale;
            const Color color = edges ? kRoadEdge : roadColor(stretch->kind);
            for (size_t i = 1; i < stretch->sections.size(); ++i) {
                m_painter.line(toPixels(planar(stretch->sections[i - 1].centre)),
                               toPixels(planar(stretch->sections[i].centre)), width, color);
            }
            for (const Junction& junction : m_plan.roads.junctions) {
                for (const JunctionArm& arm : junction.arms) {
                    // Matched by address, so `stretchOf` has to refer to the plan's own stretches,
                    // not copies. The arm closes the gap between the road's mouth and the
                    // junction's centre in that road's width and colour.
                    if (&m_plan.roads.stretchOf(arm) == &*stretch) {
                        m_painter.line(toPixels(planar(junction.centre)), toPixels(planar(arm.mouth.centre)), width,
                                       color);
                    }
                }
            }
        }
    }

    const TownPlan& m_plan;
    Painter m_painter;
    /// Pixels to the metre.
    float m_scale;
    // Worked out from `m_scale`, so it has to stay declared after it.
    Vec2 m_origin;
    int m_firstRow;
};

} // namespace

Image paintMapPicture(const TownPlan& plan, int side) {
    Image picture(side, side);
    // Rounded up so that the bands cover the picture: a side of 1000 gives 32 rows each, 1024 in
    // all, and the last band hangs 24 rows over the bottom for `paste` to cut off.
    const int rows = (side + kBands - 1) / kBands;
    // Each band writes rows of its own, so the pastes need no lock.
    Jobs::parallelFor(kBands,
                      [&](int band) { picture.paste(MapBand(plan, side, band * rows, rows).paint(), 0, band * rows); });
    return picture;
}

} // namespace content::town
