// Vekt_Damage: normals that keep the authored shading where the body did not move.
#include "engine/render/Mesh.h"
#include "game/car/damage/Vekt_Damage.h"

// Starts the seam search on a worker, which gets copies of the vertices and normals and so never
// reads the component's own lists. The result object is shared by the worker and seamResult, and
// TakeSeamNormalGroups collects it.
void Vekt_Damage::BuildAllSeamNormalGroups() {
    if (meshFilters.empty() && originalMeshData.empty()) return;
    // Only the meshes that get seams are copied; the others stay empty.
    std::vector<std::pair<std::vector<Vec3>, std::vector<Vec3>>> sources(meshFilters.size());
    // Sources keep the mesh's own index, so a skipped mesh leaves an empty entry and the later
    // ones do not shift.
    for (size_t i = 0; i < meshFilters.size() && i < originalMeshData.size() && i < authoredNormals.size(); ++i)
        if (!originalMeshData[i].meshVerts.empty() && !authoredNormals[i].empty())
            sources[i] = {originalMeshData[i].meshVerts, authoredNormals[i]};
    auto result = std::make_shared<SeamGroups>();
    static_cast<std::shared_ptr<SeamGroups>&>(seamResult) = result;
    static_cast<Task&>(seamTask) = Jobs::run([result, sources = std::move(sources)] {
        SeamGroups groups(sources.size());
        for (size_t i = 0; i < sources.size(); ++i)
            if (!sources[i].first.empty()) groups[i] = BuildSeamNormalGroups(sources[i].first, sources[i].second);
        *result = std::move(groups);
    });
}

// Waits for the running search and moves its groups in. Does nothing when no search was started or
// it was already collected.
void Vekt_Damage::TakeSeamNormalGroups() {
    if (!seamTask) return;
    // Both handles are emptied before the wait, so a failed search is not collected a second time.
    const Task task = std::exchange(static_cast<Task&>(seamTask), Task{});
    const auto result = std::exchange(static_cast<std::shared_ptr<SeamGroups>&>(seamResult), nullptr);
    try {
        // An error on the worker comes out here, and the groups are then built on this thread from
        // the same data.
        task.wait();
        seamNormalGroups = std::move(*result);
        return;
    } catch (const std::exception& error) {
        Log::warning("[Dano] as costuras das normais falharam no trabalhador ({}); refeitas aqui.", error.what());
    }
    seamNormalGroups.assign(meshFilters.size(), {});
    for (size_t i = 0; i < meshFilters.size() && i < originalMeshData.size() && i < authoredNormals.size(); ++i)
        if (!originalMeshData[i].meshVerts.empty() && !authoredNormals[i].empty())
            seamNormalGroups[i] = BuildSeamNormalGroups(originalMeshData[i].meshVerts, authoredNormals[i]);
}

// Finds vertices that share a position and nearly share a normal, as where a mesh is split for its
// texture but shades smoothly. A hard edge keeps separate groups, because its normals disagree.
std::vector<std::vector<int>> Vekt_Damage::BuildSeamNormalGroups(const std::vector<Vec3>& rest,
                                                                 const std::vector<Vec3>& normals) {
    std::vector<std::vector<int>> groups;
    if (rest.empty() || rest.size() != normals.size()) return groups;
    // Exact positions, so the keys are the coordinates' bits.
    struct Key {
        float x, y, z;
        bool operator<(const Key& other) const { return std::tie(x, y, z) < std::tie(other.x, other.y, other.z); }
    };
    std::map<Key, std::vector<int>> buckets;
    for (size_t v = 0; v < rest.size(); ++v) buckets[{rest[v].x, rest[v].y, rest[v].z}].push_back(int(v));
    for (const auto& [key, members] : buckets) {
        if (members.size() < 2) continue;
        std::vector<std::vector<int>> clusters;
        // Each vertex joins the first cluster whose first member agrees with it. If vertices 4, 9
        // and 12 share a place, 9 has a dot of 1 with 4, 12 has 0, and the threshold lies between,
        // the clusters are {4, 9} and {12}; the lone 12 is dropped, having nothing to weld to.
        for (const int member : members) {
            std::vector<int>* joined = nullptr;
            for (std::vector<int>& cluster : clusters)
                if (dot(normals[size_t(member)], normals[size_t(cluster.front())]) >= SEAM_NORMAL_AGREEMENT) {
                    joined = &cluster;
                    break;
                }
            if (joined)
                joined->push_back(member);
            else
                clusters.push_back({member});
        }
        for (std::vector<int>& cluster : clusters)
            if (cluster.size() >= 2) groups.push_back(std::move(cluster));
    }
    return groups;
}

// Computes fresh normals, averages them across seams, then blends them with the authored ones by
// how far each vertex moved.
void Vekt_Damage::RecalculateMeshNormals(Mesh& mesh, int meshIndex) {
    MeshData& data = mesh.edit();
    data.computeNormals();
    // From here on, each early return leaves the mesh with the plain computed normals.
    if (!preserveAuthoredNormals || meshIndex < 0 || size_t(meshIndex) >= authoredNormals.size() ||
        authoredNormals[size_t(meshIndex)].empty())
        return;
    std::vector<Vec3>& buffer = normalBuffer;
    buffer = data.normals;
    const std::vector<Vec3>& authored = authoredNormals[size_t(meshIndex)];
    if (size_t(meshIndex) >= originalMeshData.size() || size_t(meshIndex) >= damagedMeshData.size()) return;
    const std::vector<Vec3>& rest = originalMeshData[size_t(meshIndex)].meshVerts;
    const std::vector<Vec3>& dented = damagedMeshData[size_t(meshIndex)].meshVerts;
    // The loops below use one index for all four lists, so their lengths must match.
    if (buffer.size() != authored.size() || buffer.size() != rest.size() || buffer.size() != dented.size()) return;

    if (weldSeamNormals) {
        TakeSeamNormalGroups();
        // No search has delivered groups yet, so one is run and waited for on the spot.
        if (seamNormalGroups.empty()) {
            BuildAllSeamNormalGroups();
            TakeSeamNormalGroups();
        }
        if (size_t(meshIndex) < seamNormalGroups.size())
            for (const std::vector<int>& group : seamNormalGroups[size_t(meshIndex)]) {
                Vec3 sum;
                for (const int member : group) sum += buffer[size_t(member)];
                // Normals that cancel out have no direction to share, and dividing by their length
                // would fail; such a group keeps its own.
                if (sum.lengthSquared() >= 1e-12f) {
                    const Vec3 shared = sum / sum.length();
                    for (const int member : group) buffer[size_t(member)] = shared;
                }
            }
    }

    // The lower limit keeps the division below from dividing by zero.
    const float range = std::max(normalDeformBlendRange, 0.0001f);
    for (size_t j = 0; j < buffer.size(); ++j) {
        // The squared distance, which saves a root for vertices outside the blend. With a range of
        // 0.1, a vertex moved by 0.05 has 0.0025, below 0.01, and gets the normal halfway between
        // authored and computed. One moved by 0.1 or more keeps the computed normal.
        const float s = (dented[j] - rest[j]).lengthSquared();
        if (s <= 1e-10f)
            buffer[j] = authored[j];
        else if (s < range * range)
            buffer[j] = slerp(authored[j], buffer[j], std::sqrt(s) / range).normalized();
    }
    data.normals = buffer;
}
