// Vekt_DeformationIsland: turning a mesh into welded particles and coloured constraint batches.
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/damage/deformation/Vekt_DeformationIsland.h"

#include <unordered_map>
#include <unordered_set>

using Island = Vekt_DeformationIsland;

// Copies what the build needs out of the mesh, so BuildBlueprint can work from the input alone.
// Missing or empty lists, or counts that differ from each other or from the mesh, give an input
// with valid left unset, not a null pointer.
std::shared_ptr<Island::MeshBuildInput> Island::Prefetch(Ref<MeshRenderer> meshFilter,
                                                         const std::vector<Vec3>* authored,
                                                         const std::vector<Vec3>* current, BuildParams params) {
    auto input = std::make_shared<MeshBuildInput>();
    if (!meshFilter || !authored || !current || current->empty() || authored->size() != current->size()) return input;
    const Asset<Mesh> mesh = meshFilter->mesh();
    if (!mesh || int(current->size()) != mesh->vertexCount()) return input;
    input->vertexCount = int(current->size());
    // Both limits are raised to workable values: at least one particle, and a weld distance above
    // zero because WeldVertices divides by it.
    input->maxParticlesPerMesh = std::max(1, params.maxParticlesPerMesh);
    input->weldEpsilon = std::max(params.weldEpsilon, 1e-6f);
    // Every sub-mesh of ours is a triangle list.
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
        const std::vector<uint32_t>& triangles = mesh->triangles(subMesh);
        input->submeshTriangles.emplace_back(triangles.begin(), triangles.end());
    }
    input->authoredSnapshot = *authored;
    input->currentSnapshot = *current;
    input->valid = true;
    return input;
}

// Welding uses the authored positions, so dents that have pulled a seam apart do not change which
// vertices share a particle. Returns null for a missing or invalid input.
std::shared_ptr<Island::IslandBlueprint> Island::BuildBlueprint(const std::shared_ptr<MeshBuildInput>& input) {
    if (!input || !input->valid) return nullptr;
    auto blueprint = std::make_shared<IslandBlueprint>();
    std::vector<int>& vertexToParticle = blueprint->vertexToParticle;
    int particleCount = WeldVertices(input->authoredSnapshot, input->weldEpsilon, vertexToParticle);

    // Over the limit, welded particles are merged again by grid cell. The two maps are then
    // chained: if vertex 7 welded to particle 3 and particle 3 fell in cluster 1, vertex 7 ends at
    // 1.
    if (particleCount > input->maxParticlesPerMesh) {
        const std::vector<Vec3> welded = AccumulateCentroids(input->authoredSnapshot, vertexToParticle, particleCount);
        std::vector<int> clusterOf;
        particleCount = BuildDecimationClusters(welded, particleCount, input->maxParticlesPerMesh, clusterOf);
        for (int& particle : vertexToParticle) particle = clusterOf[size_t(particle)];
    }

    // Both averages use the final map, so an index means the same particle in either array. They
    // must come after the merging, which changes the map and the count.
    blueprint->particlePositions = AccumulateCentroids(input->currentSnapshot, vertexToParticle, particleCount);
    blueprint->particleAuthored = AccumulateCentroids(input->authoredSnapshot, vertexToParticle, particleCount);

    std::vector<ConstraintPair> candidates;
    std::vector<uint8_t> candidateBends;
    candidates.reserve(size_t(particleCount) * 3);
    candidateBends.reserve(size_t(particleCount) * 3);
    BuildConstraints(input->submeshTriangles, vertexToParticle, input->vertexCount, candidates, candidateBends);

    // Degenerate pairs are judged on the authored shape; the rest shape is the current one, dents and all.
    std::vector<ConstraintPair> pairs;
    std::vector<float> restLengths;
    std::vector<uint8_t> bends;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const ConstraintPair pair = candidates[i];
        const float authoredLength =
            (blueprint->particleAuthored[size_t(pair.particleA)] - blueprint->particleAuthored[size_t(pair.particleB)])
                .length();
        // pairs, restLengths and bends are filled together and must stay parallel, so a skipped
        // candidate enters none of them. A pair long enough as authored but crushed to nothing now
        // is kept, with a rest length of 0.
        if (authoredLength < MINIMUM_REST_LENGTH) continue;
        pairs.push_back(pair);
        restLengths.push_back((blueprint->particlePositions[size_t(pair.particleA)] -
                               blueprint->particlePositions[size_t(pair.particleB)])
                                  .length());
        bends.push_back(candidateBends[i]);
    }

    std::vector<int> colors;
    // Colours are given after the filtering, so dropped pairs take none up.
    const int colorCount = ColorConstraints(pairs, particleCount, colors);
    SortConstraintsByColor(pairs, restLengths, bends, colors, colorCount, *blueprint);

    blueprint->vertexBuildPositions = input->currentSnapshot;
    blueprint->particleCount = particleCount;
    blueprint->constraintCount = int(pairs.size());
    blueprint->vertexCount = input->vertexCount;
    blueprint->batchCount = colorCount;
    return blueprint;
}

// Gives each vertex the first particle found within epsilon, or makes it a new one. The distance
// is measured to the vertex that founded the particle, so chains do not creep: with epsilon 1 and
// vertices at 0, 0.9 and 1.8 along a line, the second joins the first and the third starts its
// own. The outcome therefore depends on vertex order.
int Island::WeldVertices(std::span<const Vec3> vertices, float epsilon, std::vector<int>& vertexToParticle) {
    std::unordered_map<CellKey, std::vector<int>, CellKeyHash> grid;
    std::vector<Vec3> particles;
    vertexToParticle.assign(vertices.size(), 0);
    const double inverse = 1.0 / double(epsilon);
    const float epsilon2 = epsilon * epsilon;
    for (size_t v = 0; v < vertices.size(); ++v) {
        const Vec3 vertex = vertices[v];
        const CellKey cell{FloorToCell(vertex.x, inverse), FloorToCell(vertex.y, inverse),
                           FloorToCell(vertex.z, inverse)};
        int match = -1;
        // Cells are epsilon wide, so a match can lie in a neighbouring one. With epsilon 0.01, x =
        // 0.0199 and x = 0.0201 fall in cells 1 and 2 although they are only 0.0002 apart.
        for (int dx = -1; dx <= 1 && match < 0; ++dx)
            for (int dy = -1; dy <= 1 && match < 0; ++dy)
                for (int dz = -1; dz <= 1 && match < 0; ++dz) {
                    const auto found = grid.find({cell.x + dx, cell.y + dy, cell.z + dz});
                    if (found == grid.end()) continue;
                    for (const int particle : found->second)
                        if ((particles[size_t(particle)] - vertex).lengthSquared() <= epsilon2) {
                            match = particle;
                            break;
                        }
                }
        if (match < 0) {
            // The size before the push is the new index, which keeps particle numbers dense from
            // 0.
            match = int(particles.size());
            particles.push_back(vertex);
            std::vector<int>& list = grid[cell];
            if (list.empty()) list.reserve(4);
            list.push_back(match);
        }
        vertexToParticle[v] = match;
    }
    return int(particles.size());
}

std::vector<Vec3> Island::AccumulateCentroids(std::span<const Vec3> vertices, std::span<const int> vertexToParticle,
                                              int particleCount) {
    std::vector<Vec3> sums(static_cast<size_t>(particleCount));
    std::vector<int> counts(size_t(particleCount), 0);
    for (size_t v = 0; v < vertices.size() && v < vertexToParticle.size(); ++v) {
        sums[size_t(vertexToParticle[v])] += vertices[v];
        counts[size_t(vertexToParticle[v])] += 1;
    }
    // A single vertex is its own mean, and a particle without vertices keeps its zero sum instead
    // of being divided by zero.
    for (size_t p = 0; p < sums.size(); ++p)
        if (counts[p] > 1) sums[p] /= float(counts[p]);
    return sums;
}

namespace {

// All axes are divided by the longest side, so cells are cubes. With a longest side of 4 and
// resolution 8 a cell is 0.5 wide, and a point 1.3 past the minimum gives 2.6, hence cell 2. A
// point at the far end lands in cell 8.
Island::CellKey clusterCell(Vec3 position, Vec3 min, float longest, int resolution) {
    const Vec3 cell = (position - min) * float(resolution) / longest;
    return {int(std::floor(cell.x)), int(std::floor(cell.y)), int(std::floor(cell.z))};
}

} // namespace

int Island::CountOccupiedCells(std::span<const Vec3> positions, Vec3 min, float longest, int resolution) {
    std::unordered_set<CellKey, CellKeyHash> cells;
    for (const Vec3 position : positions) cells.insert(clusterCell(position, min, longest, resolution));
    return int(cells.size());
}

int Island::BuildDecimationClusters(std::span<const Vec3> positions, int count, int maximum,
                                    std::vector<int>& clusterOf) {
    // Filled with zeros first, so the early return below already has every particle in cluster 0.
    clusterOf.assign(size_t(count), 0);
    const std::span<const Vec3> used = positions.first(size_t(count));
    if (used.empty()) return 0;
    Bounds box = Bounds::fromMinMax(used[0], used[0]);
    for (const Vec3 position : used) box.encapsulate(position);
    const Vec3 size = box.size();
    const float longest = std::max({size.x, size.y, size.z});
    // Points that all but coincide form one cluster; this also keeps clusterCell from dividing by
    // zero.
    if (longest <= 1e-6f) return 1;
    const Vec3 min = box.min();
    const auto fits = [&](int resolution) { return CountOccupiedCells(used, min, longest, resolution) <= maximum; };

    // Doubling finds a bracket, and bisection the finest grid that fits.
    int good, bad;
    // If even 2 is too fine, 1 and 2 are already neighbours and the bisection has nothing to do.
    if (!fits(2)) {
        good = 1;
        bad = 2;
    } else {
        good = 2;
        // Stands for the first resolution beyond the search. If every doubling up to 2048 fits,
        // good is 2048 and the bisection ends at once.
        bad = 2049;
        for (int resolution = 4; resolution <= 2048; resolution *= 2) {
            if (!fits(resolution)) {
                bad = resolution;
                break;
            }
            good = resolution;
        }
        bad = std::min(bad, 2049);
    }
    // Moves good and bad together until they are neighbours. From 8 and 16, if 12 fits, 14 does
    // not and 13 does, it stops with good at 13.
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        if (fits(middle))
            good = middle;
        else
            bad = middle;
    }

    std::unordered_map<CellKey, int, CellKeyHash> clusters;
    clusters.reserve(size_t(std::min(maximum, count)));
    for (int i = 0; i < count; ++i) {
        // try_emplace leaves a known cell's number alone and gives a new cell the current size, so
        // clusters are numbered in order of first appearance: cells P, Q, P give 0, 1, 0.
        const auto [entry, added] =
            clusters.try_emplace(clusterCell(used[size_t(i)], min, longest, good), int(clusters.size()));
        clusterOf[size_t(i)] = entry->second;
    }
    return int(clusters.size());
}

// The smaller index goes in the upper half, so the direction of an edge does not matter: (7, 3)
// and (3, 7) both give 3 above and 7 below.
uint64_t Island::EdgeKey(int a, int b) {
    const uint64_t low = uint32_t(std::min(a, b)), high = uint32_t(std::max(a, b));
    return low << 32 | high;
}

namespace {

struct ConstraintCollector {
    std::vector<Island::ConstraintPair>& pairs;
    std::vector<uint8_t>& bendFlags;
    std::unordered_set<uint64_t> added;
    // For each edge, the corner facing it in the first triangle seen, or -1 once a second triangle
    // has used it. Particle indices are never negative, so -1 is free as a mark.
    std::unordered_map<uint64_t, int> opposites;

    // Each pair is kept once, whatever its direction, and whoever names it first settles its bend
    // flag. Edges whose ends were welded together are dropped here.
    void TryAddPair(int a, int b, uint8_t bend) {
        if (a == b || !added.insert(Island::EdgeKey(a, b)).second) return;
        pairs.push_back({a, b});
        bendFlags.push_back(bend);
    }

    // Ties together the two corners that face each other across a shared edge. Triangles (0, 1, 2)
    // and (2, 1, 3) share edge 1-2: the first stores 0, the second finds it and adds the bend pair
    // 0-3.
    void TryAddBend(int start, int end, int opposite) {
        if (start == end || start == opposite || end == opposite) return;
        const auto [entry, first] = opposites.try_emplace(Island::EdgeKey(start, end), opposite);
        if (first) return;
        const int other = entry->second;
        if (other < 0) return; // a third triangle on the edge
        entry->second = -1;
        // The corners are equal when two triangles cover the same three particles, and there is
        // then nothing to bend.
        if (other != opposite) TryAddPair(other, opposite, 1);
    }
};

} // namespace

void Island::BuildConstraints(const std::vector<std::vector<int>>& triangles, std::span<const int> vertexToParticle,
                              int vertexCount, std::vector<ConstraintPair>& pairs, std::vector<uint8_t>& bendFlags) {
    ConstraintCollector collector{pairs, bendFlags, {}, {}};
    const auto valid = [&](int index) { return index >= 0 && index < vertexCount; };
    // The lists are read as one, so a list that ends mid-triangle runs on into the next.
    std::vector<int> joined;
    for (const std::vector<int>& list : triangles) joined.insert(joined.end(), list.begin(), list.end());
    for (size_t t = 0; t + 2 < joined.size(); t += 3) {
        // An index out of range drops its triangle but not the step of three, so the triangles
        // after it are still read in line.
        if (!valid(joined[t]) || !valid(joined[t + 1]) || !valid(joined[t + 2])) continue;
        const int a = vertexToParticle[size_t(joined[t])], b = vertexToParticle[size_t(joined[t + 1])],
                  c = vertexToParticle[size_t(joined[t + 2])];
        collector.TryAddPair(a, b, 0);
        collector.TryAddPair(b, c, 0);
        collector.TryAddPair(c, a, 0);
        collector.TryAddBend(a, b, c);
        collector.TryAddBend(b, c, a);
        collector.TryAddBend(c, a, b);
    }
}

// Each particle owns a run of words with 64 colours in each. With two words per particle, colour
// 70 of particle 2 is bit 6 of word 2 * 2 + 1 = 5.
bool Island::IsColorUsed(std::span<const uint64_t> mask, int words, int particle, int color) {
    return (mask[size_t(particle * words + color / 64)] >> (color & 63) & 1) != 0;
}

void Island::MarkColorUsed(std::span<uint64_t> mask, int words, int particle, int color) {
    mask[size_t(particle * words + color / 64)] |= uint64_t(1) << (color & 63);
}

// Gives each pair the lowest colour that neither of its particles has yet, so pairs of one colour
// share no particle and can be solved in any order. A chain 0-1, 1-2, 2-3 gets colours 0, 1, 0.
// Returns the number of colours.
int Island::ColorConstraints(std::span<const ConstraintPair> pairs, int particleCount, std::vector<int>& colors) {
    colors.assign(pairs.size(), 0);
    if (particleCount == 0 || pairs.empty()) return 0;
    std::vector<int> degree(size_t(particleCount), 0);
    for (const ConstraintPair pair : pairs) {
        degree[size_t(pair.particleA)] += 1;
        degree[size_t(pair.particleB)] += 1;
    }
    // D is the largest number of pairs on one particle. The other pairs at both ends can block at
    // most 2 * (D - 1) colours, so 2 * D always leave one free: with D = 3, four may be taken out
    // of six.
    const int D = std::max(1, *std::ranges::max_element(degree)), K = std::max(1, 2 * D), words = (K + 63) / 64;
    std::vector<uint64_t> mask(size_t(particleCount) * size_t(words), 0);
    int highest = 0;
    for (size_t j = 0; j < pairs.size(); ++j) {
        const ConstraintPair pair = pairs[j];
        int color = K - 1;
        for (int c = 0; c < K; ++c)
            if (!IsColorUsed(mask, words, pair.particleA, c) && !IsColorUsed(mask, words, pair.particleB, c)) {
                color = c;
                break;
            }
        MarkColorUsed(mask, words, pair.particleA, color);
        MarkColorUsed(mask, words, pair.particleB, color);
        colors[j] = color;
        highest = std::max(highest, color);
    }
    // Taking the lowest free colour leaves no gaps, so each batch up to the highest holds at least
    // one pair.
    return highest + 1;
}

// A counting sort into one run per colour, with stretch pairs ahead of bend pairs inside each run.
// batchStretchCounts marks where the bends begin, and pairs of the same kind keep their order.
// Without pairs the blueprint is left untouched.
void Island::SortConstraintsByColor(std::span<const ConstraintPair> pairs, std::span<const float> restLengths,
                                    std::span<const uint8_t> bendFlags, std::span<const int> colors, int colorCount,
                                    IslandBlueprint& blueprint) {
    if (colorCount <= 0 || pairs.empty()) return;
    blueprint.batchStarts.assign(size_t(colorCount), 0);
    blueprint.batchCounts.assign(size_t(colorCount), 0);
    blueprint.batchStretchCounts.assign(size_t(colorCount), 0);
    for (size_t j = 0; j < pairs.size(); ++j) {
        blueprint.batchCounts[size_t(colors[j])] += 1;
        if (!bendFlags[j]) blueprint.batchStretchCounts[size_t(colors[j])] += 1;
    }
    // Running totals turn counts into starts: 4, 3 and 2 pairs start at 0, 4 and 7.
    int start = 0;
    for (int c = 0; c < colorCount; ++c) {
        blueprint.batchStarts[size_t(c)] = start;
        start += blueprint.batchCounts[size_t(c)];
    }
    // Two write positions per batch. A batch that starts at 4 with 3 pairs, 2 of them stretch,
    // writes stretch pairs from 4 and its bend pair at 6.
    std::vector<int> stretchCursor(static_cast<size_t>(colorCount)), bendCursor(static_cast<size_t>(colorCount));
    for (int c = 0; c < colorCount; ++c) {
        stretchCursor[size_t(c)] = blueprint.batchStarts[size_t(c)];
        bendCursor[size_t(c)] = blueprint.batchStarts[size_t(c)] + blueprint.batchStretchCounts[size_t(c)];
    }
    blueprint.sortedPairs.assign(pairs.size(), {});
    blueprint.sortedRestLengths.assign(pairs.size(), 0);
    for (size_t j = 0; j < pairs.size(); ++j) {
        // Held by reference, so the increment below moves the batch's own cursor on to its next
        // free slot.
        int& cursor = bendFlags[j] ? bendCursor[size_t(colors[j])] : stretchCursor[size_t(colors[j])];
        blueprint.sortedPairs[size_t(cursor)] = pairs[j];
        blueprint.sortedRestLengths[size_t(cursor)] = restLengths[j];
        cursor += 1;
    }
}

std::unique_ptr<Island> Island::FinalizeBuild(Ref<MeshRenderer> meshFilter,
                                              const std::shared_ptr<IslandBlueprint>& blueprint) {
    if (!blueprint || !meshFilter) return nullptr;
    auto island = std::make_unique<Island>();
    island->meshFilter = meshFilter;
    island->particleCount = blueprint->particleCount;
    island->constraintCount = blueprint->constraintCount;
    island->vertexCount = blueprint->vertexCount;
    island->batchCount = blueprint->batchCount;
    // Comes after the counts and before the copies, which write through begin() and cannot make an
    // array longer.
    island->Allocate();
    for (size_t p = 0; p < size_t(blueprint->particleCount); ++p) {
        const Vec3 position = blueprint->particlePositions[p];
        // Current and previous positions start out equal, so no particle begins with a
        // displacement between the two.
        island->particlePositions[p] = island->particlePreviousPositions[p] = island->particleAnchors[p] =
            island->particleBuildPositions[p] = position;
        island->particleAuthored[p] = blueprint->particleAuthored[p];
    }
    std::ranges::copy(blueprint->vertexToParticle, island->vertexParticles.begin());
    std::ranges::copy(blueprint->vertexBuildPositions, island->vertexBuildPositions.begin());
    std::ranges::copy(blueprint->sortedPairs, island->constraintPairs.begin());
    std::ranges::copy(blueprint->sortedRestLengths, island->constraintRestLengths.begin());
    std::ranges::copy(blueprint->batchStarts, island->batchStarts.begin());
    std::ranges::copy(blueprint->batchCounts, island->batchCounts.begin());
    std::ranges::copy(blueprint->batchStretchCounts, island->batchStretchCounts.begin());
    return island;
}

// Runs all three stages in one call. Null comes back when the input is invalid, and FinalizeBuild
// passes a null blueprint on as null as well.
std::unique_ptr<Island> Island::Build(Ref<MeshRenderer> meshFilter, const std::vector<Vec3>* authored,
                                      const std::vector<Vec3>* current, BuildParams params) {
    const std::shared_ptr<MeshBuildInput> input = Prefetch(meshFilter, authored, current, params);
    if (!input->valid) return nullptr;
    return FinalizeBuild(meshFilter, BuildBlueprint(input));
}
