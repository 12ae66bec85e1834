#include "content/bikes/riding/BikeLods.h"

#include "content/bikes/BikeModels.h"
#include "content/bikes/BikeTemplates.h"
#include "content/kit/Detail.h"
#include "content/kit/Export.h"
#include "content/kit/Simplify.h"
#include "content/vehicles/Assembly.h"
#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/core/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/lod/IndiceDeLods.h"
#include "game/bike/physics/lod/TabelaDeLods.h"

#include <atomic>

namespace content {

using KelsaLods::IndiceDeLods;
using KelsaLods::TabelaDeLods;

namespace {

constexpr int kWorthSimplifying = 200;
/// Each level keeps this share of the triangles of the one before.
constexpr float kKeptShare = 0.4f;
/// The share of its curves' segments that the coarse bike keeps.
constexpr float kCoarseShare = 0.5f;
/// The coarse parts are simplified further as long as the surface moves by less than about a pixel and a half of the
/// riding camera at "Baixo", the lettered tank and sides by less than one (metres).
constexpr float kCoarseTolerance = 0.01f;
constexpr float kLetteredTolerance = 0.006f;
constexpr float kCoarseKeptShare = 0.2f;

std::vector<Asset<Mesh>> detailedMeshes(const SceneObject& bike) {
    std::vector<Asset<Mesh>> meshes;
    for (const Ref<MeshRenderer>& part : bike.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (part->name() != kFarVehicleNode && part->mesh()->triangleCount() >= kWorthSimplifying)
            meshes.push_back(part->mesh());
    }
    return meshes;
}

MeshData simplerThan(const MeshData& data, int triangles) {
    MeshBuilder builder;
    for (size_t i = 0; i < data.positions.size(); ++i)
        builder.addVertex({data.positions[i], data.normals[i], data.uvs[i], data.colors[i]});
    builder.slots = data.subMeshes;
    return toMeshData(simplified(builder, int(triangles * kKeptShare)));
}

/// The sides and the tank carry the lettering and the shocks their coils, which the first simpler level loses.
bool holdsUpNear(std::string_view name) {
    using namespace bikeNode;
    return std::ranges::none_of(std::array{kSides, kTank, kShockBody},
                                [&](std::string_view part) { return name == part; });
}

int triangleCount(const MeshData& data) {
    size_t indices = 0;
    for (const std::vector<uint32_t>& slot : data.subMeshes) indices += slot.size();
    return int(indices / 3);
}

/// The bike modelled again by its recipe with fewer segments round its curves, each part in its own space as
/// `assemble` draws it.
std::map<std::string, MeshData, std::less<>> coarseParts(std::string_view id) {
    const CoarserCurves coarser(kCoarseShare);
    const VehicleModel model = modelBike(bikeDimensions(id));
    std::map<std::string, MeshData, std::less<>> parts;
    for (const VehiclePart& part : model.parts()) {
        if (part.mesh.empty()) continue;
        MeshBuilder mesh = part.mesh;
        mesh.move(-part.pivot).rotate(part.rotation.inverse());
        dropEmptySlots(mesh);
        // The shock's coil would melt into its body.
        if (part.name != bikeNode::kShockBody) {
            const Vec3 sides = mesh.bounds().size();
            const float size = std::max({sides.x, sides.y, sides.z, 0.01f});
            const bool lettered = part.name == bikeNode::kTank || part.name == bikeNode::kSides;
            mesh = simplified(mesh, int(float(mesh.triangleCount()) * kCoarseKeptShare),
                              (lettered ? kLetteredTolerance : kCoarseTolerance) / size);
        }
        parts.emplace(part.name, toMeshData(mesh));
    }
    return parts;
}

/// What "Baixo" draws of a part from the riding camera: the coarse part that stands in for a full one of `slots` slots,
/// in the same slots and with no bones. Null for none.
Asset<Mesh> coarseFor(const std::string& name, size_t slots, bool skinned,
                      std::map<std::string, MeshData, std::less<>>& coarse) {
    const auto found = coarse.find(name);
    if (found == coarse.end() || found->second.subMeshes.size() != slots || skinned) return nullptr;
    return Mesh::create(name + "_grossa", std::move(found->second));
}

/// The same for this full one.
Asset<Mesh> coarseFor(const std::string& name, const MeshData& full,
                      std::map<std::string, MeshData, std::less<>>& coarse) {
    return coarseFor(name, full.subMeshes.size(), !full.boneWeights.empty(), coarse);
}

/// A bike's simpler meshes and coarse twins, made on a worker from copies of its detailed ones and kept with its
/// template, so that every table of that model, however often its last bike goes and another comes, shares them
/// rather than making them again on the main thread. They wait squeezed: most bikes made ahead are never ridden.
struct Levels {
    std::vector<const Mesh*> sources; ///< Only compared: the worker reads the copies.
    std::vector<std::string> names;
    std::vector<MeshData> copies;
    std::vector<std::pair<Asset<Mesh>, Asset<Mesh>>> levels;
    std::vector<Asset<Mesh>> coarse;
    std::atomic<bool> complete = false;
};

struct Ahead {
    Task task;
    std::shared_ptr<Levels> levels;
};

Static<std::map<std::string, Ahead, std::less<>>> s_ahead;

/// The levels made ahead for exactly these meshes; null when there are none or they failed.
std::shared_ptr<Levels> levelsAhead(std::string_view id, const std::vector<Asset<Mesh>>& meshes) {
    const auto found = s_ahead.find(id);
    if (found == s_ahead.end()) return nullptr;
    try {
        found->second.task.wait();
    } catch (const std::exception& error) {
        Log::warning("[Lods] the levels made ahead for {} failed ({}); they are made here.", id, error.what());
        s_ahead.erase(found);
        return nullptr;
    }
    const std::shared_ptr<Levels>& levels = found->second.levels;
    std::vector<const Mesh*> sources;
    for (const Asset<Mesh>& mesh : meshes) sources.push_back(mesh.get());
    if (!levels->complete || levels->sources != sources) return nullptr;
    return levels;
}

Asset<TabelaDeLods> makeTable(std::string_view id) {
    const auto table = makeAsset<TabelaDeLods>();
    const std::vector<Asset<Mesh>> meshes = detailedMeshes(*Resources::loadTemplate(bikeTemplatePath(id)));
    const std::shared_ptr<Levels> ahead = levelsAhead(id, meshes);
    std::map<std::string, MeshData, std::less<>> coarse;
    if (!ahead) coarse = coarseParts(id);
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Asset<Mesh>& full = meshes[i];
        if (ahead) {
            table->Entradas.push_back(
                {full, ahead->levels[i].first, ahead->levels[i].second, holdsUpNear(full->name()), ahead->coarse[i]});
            continue;
        }
        MeshData first = simplerThan(full->data(), full->triangleCount());
        MeshData second = simplerThan(first, triangleCount(first));
        table->Entradas.push_back({full, Mesh::create(full->name() + "_L1", std::move(first)),
                                   Mesh::create(full->name() + "_L2", std::move(second)), holdsUpNear(full->name()),
                                   coarseFor(full->name(), full->data(), coarse)});
    }
    return table;
}

} // namespace

void installBikeLods() {
    Resources::define<IndiceDeLods>(IndiceDeLods::Caminho, [index = makeAsset<IndiceDeLods>()] { return index; });
    TabelaDeLods::AoPerguntarSeFaltaEsperar([](std::string_view id) {
        const auto found = s_ahead.find(id);
        return found != s_ahead.end() && !found->second.task.isDone();
    });
    for (const BikeDimensions& size : allBikes()) {
        Resources::define<TabelaDeLods>(TabelaDeLods::PastaDosModelos + std::string(size.id),
                                        [id = size.id] { return makeTable(id); });
    }
}

void simplifyBikeLodsAhead(std::string_view id, const SceneObject& bike) {
    auto levels = std::make_shared<Levels>();
    for (const Asset<Mesh>& mesh : detailedMeshes(bike)) {
        levels->sources.push_back(mesh.get());
        levels->names.push_back(mesh->name());
        levels->copies.push_back(mesh->data());
    }
    Task task = Jobs::run([levels, id = std::string(id)] {
        // Each copy goes once its levels are squeezed, before the bike is modelled again for the coarse twins: this
        // runs as a bike first comes along, when the ride holds the most, and the copies beside the model it remakes
        // took some megabytes more.
        std::vector<std::pair<size_t, bool>> shapes; // each copy's slots, and whether it has bones
        for (size_t i = 0; i < levels->copies.size(); ++i) {
            MeshData& copy = levels->copies[i];
            MeshData first = simplerThan(copy, triangleCount(copy));
            MeshData second = simplerThan(first, triangleCount(first));
            auto& [near, far] = levels->levels.emplace_back(Mesh::create(levels->names[i] + "_L1", std::move(first)),
                                                            Mesh::create(levels->names[i] + "_L2", std::move(second)));
            near->squeezeUntilRead();
            far->squeezeUntilRead();
            shapes.emplace_back(copy.subMeshes.size(), !copy.boneWeights.empty());
            copy = MeshData();
        }
        levels->copies.clear();
        std::map<std::string, MeshData, std::less<>> coarse = coarseParts(id);
        for (size_t i = 0; i < shapes.size(); ++i) {
            levels->coarse.push_back(coarseFor(levels->names[i], shapes[i].first, shapes[i].second, coarse));
            if (levels->coarse.back()) levels->coarse.back()->squeezeUntilRead();
        }
        levels->complete = true;
        // The bike modelled twice over, for its template and here, left its pages to the workers' pool.
        Heap::trimSoon();
    });
    (*s_ahead)[std::string(id)] = {std::move(task), std::move(levels)};
}

void forgetBikeLodsAhead(std::string_view id) {
    if (const auto found = s_ahead.find(id); found != s_ahead.end()) s_ahead.erase(found);
}

void indexBikeLods(std::string_view id, const SceneObject& model) {
    const Asset<IndiceDeLods> index = Resources::load<IndiceDeLods>(IndiceDeLods::Caminho);
    for (const Asset<Mesh>& mesh : detailedMeshes(model)) {
        const std::string key = IndiceDeLods::Chave(*mesh);
        if (const auto row = std::ranges::find(index->Chaves, key); row != index->Chaves.end()) {
            // A template built again after its release is listed once.
            std::string& models = index->Modelos[row - index->Chaves.begin()];
            const std::vector<std::string> listed = text::split(models, ";");
            if (std::ranges::find(listed, id) == listed.end()) models.append(";").append(id);
        } else {
            index->Chaves.push_back(key);
            index->Modelos.emplace_back(id);
        }
    }
    index->Esquecer();
}

} // namespace content
