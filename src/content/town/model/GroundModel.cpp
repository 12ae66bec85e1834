/*
 * Turns the terrain's grid of corners into meshes: a fine and a coarse ground with grass tufts for
 * a patch, colliders split into sand and grass, and two strips along the shore for sea and surf.
 * The fine ground and the colliders take the same corner heights and cut their cells along the
 * same diagonal, so what is walked on matches what is drawn. Ground vertices and tufts take their
 * colour from one function of position. Both strips come from one helper, which lays rows of
 * vertices across the shore and then joins them.
 */
#include "content/town/model/GroundModel.h"

#include "content/town/TownPlan.h"
#include "content/town/plan/Hillside.h"
#include "content/town/plan/Wilds.h"

#include <unordered_map>

namespace content::town {
namespace {

// Cells whose low corner lies nearer the waterline than this collide as sand, no tufts grow there,
// and the painted sand starts to give way to soil at about the same distance.
constexpr float kSandReach = 47;
/// Cells to a side of one square of the distant ground.
constexpr int kDistantStep = 5;
/// Hides the cracks between a fine patch and a coarse one.
constexpr float kSkirtDepth = 4;
// Counts attempts, not tufts: a patch of side 100 makes 500, and a point that fails the tests is
// not replaced by another.
constexpr float kTuftsPerSquareMetre = 0.05f;

Vec2i cornerIndex(Vec2 point) {
    const Vec2 place = (point - Terrain::kMin) / Terrain::kCell;
    return {math::roundToInt(place.x), math::roundToInt(place.y)};
}

/// Beside a road the coarse ground sinks to its lowest neighbour, so that it cannot cover the road.
float distantHeight(const Terrain& terrain, int column, int row) {
    float height = terrain.corner(column, row).height;
    // Half a coarse step rounded up, so 3 cells each way. Coarse corners stand 5 cells apart, so
    // their searches overlap and no road corner between them is missed.
    constexpr int kReach = (kDistantStep + 1) / 2;
    for (int up = -kReach; up <= kReach; ++up) {
        for (int across = -kReach; across <= kReach; ++across) {
            const Terrain::Sample& near = terrain.corner(column + across, row + up);
            if (near.fromRoad < Terrain::kCell) {
                height = std::min(height, near.height - 0.25f);
            }
        }
    }
    return height;
}

void drawGrid(const Terrain& terrain, const Pen& pen, Vec2i first, int cells, int step) {
    const auto addCorner = [&](int across, int up, float drop) {
        const int column = first.x + across * step;
        const int row = first.y + up * step;
        const Vec2 point = Terrain::cornerAt(column, row);
        const float height = step == 1 ? terrain.corner(column, row).height : distantHeight(terrain, column, row);
        return pen.vertex(raised(point, height - drop), terrain.normalAt(column, row),
                          point / repeatSize(Surface::Ground), {Surface::Ground, groundColorAt(terrain, point)});
    };
    // The number of cells has to be a multiple of the step, or a strip stays uncovered. With 40
    // cells and a step of 5 there are 8 squares a side and 9 by 9 shared corners.
    const int side = cells / step;
    std::vector<uint32_t> corners;
    for (int up = 0; up <= side; ++up) {
        for (int across = 0; across <= side; ++across) {
            corners.push_back(addCorner(across, up, 0));
        }
    }
    const auto at = [&](int across, int up) { return corners[static_cast<size_t>(up * (side + 1) + across)]; };
    for (int up = 0; up < side; ++up) {
        for (int across = 0; across < side; ++across) {
            // Holes are cut out of the fine ground alone; the coarse ground runs on across them.
            if (step > 1 || !Terrain::isHole(first.x + across, first.y + up)) {
                pen.triangle(at(across, up), at(across, up + 1), at(across + 1, up + 1));
                pen.triangle(at(across, up), at(across + 1, up + 1), at(across + 1, up));
            }
        }
    }
    // Hangs a wall from one edge of the grid. Its low vertices are its own, but they keep the
    // normal and colour of the edge above, so the wall blends with the ground.
    const auto skirt = [&](Vec2i from, Vec2i to) {
        const Vec2i cell{first.x + std::min(from.x, to.x) * step, first.y + std::min(from.y, to.y) * step};
        if (Terrain::isHole(cell.x, cell.y)) {
            return;
        }
        const uint32_t low = addCorner(from.x, from.y, kSkirtDepth);
        pen.triangle(low, at(from.x, from.y), at(to.x, to.y));
        pen.triangle(low, at(to.x, to.y), addCorner(to.x, to.y, kSkirtDepth));
    };
    // The four edges are walked round the patch in one direction, so that each skirt faces
    // outwards. Swapping the ends of one would turn it to face inwards.
    for (int i = 0; i < side; ++i) {
        skirt({i, 0}, {i + 1, 0});
        skirt({side, i}, {side, i + 1});
        skirt({i + 1, side}, {i, side});
        skirt({0, i + 1}, {0, i});
    }
}

void growTufts(const Terrain& terrain, Patch& patch) {
    // The seed comes from the patch's place, so the same patch grows the same tufts each time.
    // Rejected points have drawn fewer numbers than accepted ones, so changing a test below also
    // moves the tufts that follow.
    Rng rng(static_cast<uint64_t>(cornerIndex(patch.centre).x * 1000 + cornerIndex(patch.centre).y));
    for (int i = 0; i < math::roundToInt(kTuftsPerSquareMetre * patch.side * patch.side); ++i) {
        const Vec2 point = patch.centre + Vec2{rng.range(-0.5f, 0.5f), rng.range(-0.5f, 0.5f)} * patch.side;
        const Terrain::Sample ground = terrain.sampleAt(point);
        if (ground.fromRoad < 5 || ground.fromRoad > 22 || ground.inland < kSandReach ||
            districtAt(point) != District::Countryside) {
            continue;
        }
        const Vec3 foot = raised(point, ground.height - 0.05f);
        const Vec2 across = directionOf(rng.range(0, 180)) * 0.6f;
        const Vec3 rise{0, rng.range(0.45f, 0.9f), 0};
        const Color color = groundColorAt(terrain, point).scaledRgb(1.08f);
        // Two screens crossed at right angles, so that a tuft never shows only its thin edge from
        // the side.
        for (const Vec2 way : {across, rightOf(across)}) {
            patch.worldSketch(point).detail.screen(foot - raised(way, 0), foot + raised(way, 0), rise, 2, Cutout::Grass,
                                                   color);
        }
    }
}

/// Adds a strip's quads between rows of `columns` vertices.
void joinRows(MeshData& mesh, uint32_t columns) {
    // Stops before the last row and skips the last vertex of each row, which has no neighbour
    // across. With 3 columns and 6 vertices, 0 and 1 start quads and 2 does not. Every row has to
    // be complete.
    for (uint32_t low = 0; low + columns < mesh.positions.size(); ++low) {
        if ((low + 1) % columns != 0) {
            const uint32_t high = low + columns;
            mesh.triangles().insert(mesh.triangles().end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
    mesh.normals.assign(mesh.positions.size(), Vec3::up());
}

/// Rows of vertices at the given distances inland, all along the shore: closer together where it bends.
template <class AddVertex>
MeshData shoreStrip(const Polyline& shore, std::initializer_list<float> inland, AddVertex addVertex) {
    constexpr float kFinestStep = 6;
    constexpr float kLongestStep = 90;
    MeshData mesh;
    // Makes the first row pass the distance test at once, which also keeps the bend test from
    // asking for a direction before the shore's start.
    float last = -kLongestStep;
    for (float along = 0; along < shore.length(); along += kFinestStep) {
        const Vec2 direction = shore.directionAt(along);
        if (along - last < kLongestStep &&
            angle(shore.directionAt(along - kFinestStep), shore.directionAt(along + kFinestStep)) < 0.5f) {
            continue;
        }
        last = along;
        // One vertex has to be added for each offset, or the rows no longer line up when joined.
        // The offsets run from sea to land; the reverse order would flip the triangles over.
        for (const float offset : inland) {
            addVertex(mesh, shore.pointAt(along), rightOf(direction), offset, along);
        }
    }
    joinRows(mesh, static_cast<uint32_t>(inland.size()));
    return mesh;
}

} // namespace

Color groundColorAt(const Terrain& terrain, Vec2 point) {
    const Terrain::Sample ground = terrain.sampleAt(point);
    const Vec2i corner = cornerIndex(point);
    const float patches = landNoise(point / 38) * 0.6f + landNoise(point / 11) * 0.4f;
    // The layers go on in order, each covering those before it: grass, woodland, worn earth, rock
    // on steep slopes and last the sand.
    Color color = lerp(Color::hex(0x6f9f42), Color::hex(0xa3b356), 0.45f + 0.6f * patches);
    color = lerp(color, Color::hex(0x47783a), woodedAt(point) * easeBetween(8, 31, ground.fromRoad) * 0.8f);

    const District district = districtAt(point);
    // Between the hillside's houses the ground is worn to earth, wherever they stand.
    const float trodden =
        std::max(district == District::Favela ? 0.55f + patches : easeBetween(4.5f, 0, ground.fromRoad) * 0.75f,
                 builtUpAt(point) * std::clamp(0.75f + 0.5f * patches, 0.4f, 1.f));
    color = lerp(color, Color::hex(0xb98d62), trodden);
    // The normal's y is 1 on level ground and shrinks with the slope: rock begins at about 33
    // degrees and is complete at about 47, with the noise fraying the border.
    const float steepness = easeBetween(0.84f, 0.68f, terrain.normalAt(corner.x, corner.y).y + 0.06f * patches);
    color = lerp(color, Color::hex(0x998a78), steepness);

    const Color sand = lerp(Color::hex(0xcdb588), Color::hex(0xf6e3b4), ground.inland / 9);
    // Soil takes over between 47 and 56 inland. The noise shifts this border, so a value of 1
    // brings it 3 nearer the sea.
    return lerp(sand, color, easeBetween(kSandReach, kSandReach + 9, ground.inland + 3 * patches));
}

void modelGround(const Terrain& terrain, Patch& patch) {
    // Deep water hides its bed.
    constexpr float kHiddenBed = -140;
    // Only the centre is tested, so the limit has to leave room for the patch's size: with a side
    // of 100 the corners lie 71 from the centre.
    if (terrain.sampleAt(patch.centre).inland < kHiddenBed) {
        return;
    }
    const Vec2i first = cornerIndex(patch.centre - Vec2{patch.side, patch.side} / 2);
    const int cells = math::roundToInt(patch.side / Terrain::kCell);
    drawGrid(terrain, Pen(patch.ground), first, cells, 1);
    drawGrid(terrain, Pen(patch.distant), first, cells, kDistantStep);
    growTufts(terrain, patch);
}

GroundColliders groundColliders(const Terrain& terrain, Vec2 min, Vec2 max) {
    GroundColliders colliders;
    // Vertex numbers by corner, kept apart for grass and sand. A corner on the border between them
    // therefore gets a vertex in each mesh, while neighbours within one mesh share theirs.
    std::unordered_map<int, uint32_t> known[2];
    const Vec2i first = cornerIndex(min);
    const Vec2i last = cornerIndex(minEach(max, Terrain::kMax));
    for (int row = first.y; row < last.y; ++row) {
        for (int column = first.x; column < last.x; ++column) {
            if (Terrain::isHole(column, row)) {
                continue;
            }
            const bool sandy = terrain.corner(column, row).inland < kSandReach;
            MeshData& mesh = sandy ? colliders.sand : colliders.grass;
            for (const Vec2i step : {Vec2i{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}}) {
                const Vec2i corner{column + step.x, row + step.y};
                // The number offered is the mesh's size before the corner is added, which is just
                // the place it then takes.
                const auto [entry, added] = known[sandy].try_emplace(corner.y * (Terrain::kColumns + 1) + corner.x,
                                                                     static_cast<uint32_t>(mesh.positions.size()));
                if (added) {
                    mesh.positions.push_back(
                        raised(Terrain::cornerAt(corner.x, corner.y), terrain.corner(corner.x, corner.y).height));
                }
                mesh.triangles().push_back(entry->second);
            }
        }
    }
    return colliders;
}

MeshData seaMesh(const TownPlan& plan) {
    // Far out the rows run due west, so that they do not cross in the bays.
    constexpr float kInshore = -40;
    return shoreStrip(plan.land.shore(), {-5000, -400, -110, kInshore, -16, 0, 8},
                      [&](MeshData& mesh, Vec2 waterline, Vec2 inland, float offset, float) {
                          // Beyond 40 out, the rest of the offset goes along x alone: -400 becomes
                          // 40 straight out from the shore and 360 west.
                          const Vec2 point = waterline + inland * std::max(offset, kInshore) +
                                             Vec2{std::min(offset - kInshore, 0.f), 0};
                          mesh.positions.push_back(raised(point, kSeaLevel));
                          // Measured afresh from the finished point, since after the westward
                          // shift the offset no longer tells the distance to the shore.
                          mesh.uvs.push_back({-plan.land.inlandAt(point), 0});
                      });
}

MeshData surfMesh(const TownPlan& plan) {
    constexpr float kOverSand = 0.04f;
    return shoreStrip(plan.land.shore(), {-1, 8},
                      [&](MeshData& mesh, Vec2 waterline, Vec2 inland, float offset, float along) {
                          const Vec2 point = waterline + inland * offset;
                          mesh.positions.push_back(raised(point, plan.land.heightAt(point, offset) + kOverSand));
                          // Here u grows inland, from -1 in the water to 8 up the beach, the
                          // opposite sense to the sea's u.
                          mesh.uvs.push_back({offset, along});
                      });
}

} // namespace content::town
