#include "content/bikes/riding/BikeLods.h"

#include "content/bikes/BikeTemplates.h"
#include "content/kit/Export.h"
#include "content/kit/Simplify.h"
#include "content/vehicles/Assembly.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/lod/IndiceDeLods.h"
#include "game/bike/physics/lod/TabelaDeLods.h"

namespace content {

using KelsaLods::IndiceDeLods;
using KelsaLods::TabelaDeLods;

namespace {

constexpr int kWorthSimplifying = 200;
/// Each level keeps this share of the triangles of the one before.
constexpr float kKeptShare = 0.4f;

std::vector<Asset<Mesh>> detailedMeshes(const SceneObject& bike) {
    std::vector<Asset<Mesh>> meshes;
    for (const Ref<MeshRenderer>& part : bike.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (part->name() != kFarVehicleNode && part->mesh()->triangleCount() >= kWorthSimplifying)
            meshes.push_back(part->mesh());
    }
    return meshes;
}

Asset<Mesh> simplerThan(const Mesh& mesh, std::string name) {
    const MeshData& data = mesh.data();
    MeshBuilder builder;
    for (size_t i = 0; i < data.positions.size(); ++i)
        builder.addVertex({data.positions[i], data.normals[i], data.uvs[i], data.colors[i]});
    builder.slots = data.subMeshes;
    return toMesh(simplified(builder, int(mesh.triangleCount() * kKeptShare)), std::move(name));
}

Asset<TabelaDeLods> makeTable(std::string_view id) {
    const auto table = makeAsset<TabelaDeLods>();
    for (const Asset<Mesh>& full : detailedMeshes(*Resources::loadTemplate(bikeTemplatePath(id)))) {
        const Asset<Mesh> first = simplerThan(*full, full->name() + "_L1");
        table->Entradas.push_back({full, first, simplerThan(*first, full->name() + "_L2")});
    }
    return table;
}

} // namespace

void installBikeLods() {
    Resources::define<IndiceDeLods>(IndiceDeLods::Caminho, [index = makeAsset<IndiceDeLods>()] { return index; });
    for (const BikeDimensions& size : allBikes()) {
        Resources::define<TabelaDeLods>(TabelaDeLods::PastaDosModelos + std::string(size.id),
                                        [id = size.id] { return makeTable(id); });
    }
}

void indexBikeLods(std::string_view id, const SceneObject& model) {
    const Asset<IndiceDeLods> index = Resources::load<IndiceDeLods>(IndiceDeLods::Caminho);
    for (const Asset<Mesh>& mesh : detailedMeshes(model)) {
        const std::string key = IndiceDeLods::Chave(*mesh);
        if (const auto row = std::ranges::find(index->Chaves, key); row != index->Chaves.end()) {
            index->Modelos[row - index->Chaves.begin()].append(";").append(id);
        } else {
            index->Chaves.push_back(key);
            index->Modelos.emplace_back(id);
        }
    }
    index->Esquecer();
}

} // namespace content
