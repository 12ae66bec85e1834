/*
 * Turns a vehicle's model, a list of parts with pivots and meshes in the model's space, into a
 * tree of scene objects drawn at two or three levels of detail. The shared materials have to be
 * defined under their paths first, since a vehicle's material set loads them from there and adds a
 * paint of its own. The assembly walks the parts once, parents before children, and moves each
 * mesh into its node's space. The renderers gathered on the way become the levels of one group on
 * the root.
 */
#include "content/vehicles/Assembly.h"

#include "content/kit/Export.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/Prelude.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// The game tells paint, lenses and glass apart by these names.
constexpr const char* kPaintName = "cor_paint1";
constexpr const char* kTrimPath = "Materiais/Veiculos/acabamento";
constexpr const char* kLensPath = "Materiais/Veiculos/lente_farol";
constexpr const char* kGlassPath = "Materiais/Veiculos/vidro";

/// Share of the screen's height that one metre fills from one metre away.
constexpr float kScreenPerMetre = 0.87f;
// The far level's threshold is 0.87 / 130, about 0.0067, which a model 2 m long reaches at 260 m.
constexpr float kDrawDistancePerMetre = 130;

using Materials = VehicleMaterials;

} // namespace

void litByStreetLamps(Material& material) {
    material.setFloat("_LuzDaRua", 1);
}

/// Reads metal from u and smoothness from v, which is how `finished` stores a finish.
Asset<Material> trimMaterial(std::string name) {
    Painter mask(kFinishSteps, kFinishSteps);
    mask.shade([](Vec2 uv, Color) { return Color{uv.x, 1, 1, uv.y}; });
    Asset<Material> material = Material::lit(std::move(name), Color::white(), 1, 1);
    // Nearest filtering keeps neighbouring steps of metal and gloss from blending into each other.
    material->setTexture("_MaskMap", toTexture(mask, {TextureFilter::Nearest, TextureWrap::Clamp, false}));
    litByStreetLamps(*material);
    return material;
}

namespace {

Asset<Material> glassMaterial() {
    Asset<Material> material = Material::lit("vidro", Color::hex(0x16222a, 0.52f), 0.95f);
    material->makeTransparent();
    litByStreetLamps(*material);
    return material;
}

} // namespace

VehicleMaterials vehicleMaterials(const VehicleModel& model) {
    Asset<Material> paint = Material::lit(kPaintName, Color::hex(model.paint()), 0.62f, 0.12f);
    paint->setFloat("_ClearCoat", 1);
    litByStreetLamps(*paint);
    // The order must match the slot numbers, because drawVehicleMesh picks from this array by
    // slot.
    return {paint, Resources::load<Material>(kTrimPath), Resources::load<Material>(kLensPath),
            Resources::load<Material>(kGlassPath)};
}

Ref<Renderer> drawVehicleMesh(SceneObject& object, MeshBuilder mesh, const VehicleMaterials& materials) {
    std::vector<Asset<Material>> used;
    // Runs before toMesh, so that the materials gathered here line up with the slots left in the
    // mesh.
    for (const int slot : dropEmptySlots(mesh)) used.push_back(materials.at(slot));
    return MeshRenderer::addTo(object, toMesh(mesh, object.name()), std::move(used));
}

void installVehicleMaterials() {
    Resources::define<Material>(kTrimPath, [] { return trimMaterial("acabamento"); });
    Resources::define<Material>(kLensPath, [] { return trimMaterial("lente_farol"); });
    Resources::define<Material>(kGlassPath, glassMaterial);
}

std::string middleNodeOf(std::string_view part) {
    return std::string(part) + "_medio";
}

Ref<SceneObject> assemble(const VehicleModel& model, const std::string& name, const SceneEntity* parent,
                          float nearDistance, float middleDistance) {
    struct Node {
        Ref<SceneObject> object;
        Pose fromModel;
    };
    const Materials materials = vehicleMaterials(model);
    const Ref<SceneObject> root = SceneObject::create(name, parent);
    std::map<std::string_view, Node> nodes{{"", {root, {}}}};
    LodLevel near, middle;
    for (const VehiclePart& part : model.parts()) {
        // Throws when a parent is not listed before its child; an empty parent name finds the
        // root.
        const Node& above = nodes.at(part.parent);
        const Pose pose{part.pivot, part.rotation};
        // Pivots are in the model's space: with no rotation, a child at height 1.5 under a parent
        // at height 1 gets 0.5 here.
        const Pose local = above.fromModel * pose;
        const Node node{SceneObject::create(part.name, above.object.get()), pose.inverse()};
        node.object->transform()->setLocalPose(local.position, local.rotation);
        nodes.emplace(part.name, node);
        if (part.spare) node.object->setActive(false);
        // A part without a mesh still gets its node, which others can hang from, but its middle
        // mesh is skipped too.
        if (part.mesh.empty()) continue;
        const auto ownSpace = [&](MeshBuilder mesh) {
            mesh.move(-part.pivot).rotate(part.rotation.inverse());
            return mesh;
        };
        near.renderers.push_back(drawVehicleMesh(*node.object, ownSpace(part.mesh), materials));
        // A child of the part's node, so that it turns, steers and opens with it.
        if (middleDistance > 0 && !part.middle.empty()) {
            const Ref<SceneObject> twin = SceneObject::create(middleNodeOf(part.name), node.object.get());
            middle.renderers.push_back(drawVehicleMesh(*twin, ownSpace(part.middle), materials));
        }
    }

    const Ref<SceneObject> farNode = SceneObject::create(kFarVehicleNode, root.get());
    const LodLevel far{kScreenPerMetre / kDrawDistancePerMetre,
                       {drawVehicleMesh(*farNode, model.farMesh(), materials)}};
    if (!model.parkedMesh().empty()) {
        const Ref<SceneObject> parked = SceneObject::create(kParkedVehicleNode, root.get());
        drawVehicleMesh(*parked, model.parkedMesh(), materials);
        parked->setActive(false);
    }
    // Size is measured along z: a model 2 m long with a nearDistance of 40 gets 0.87 * 2 / 40 =
    // 0.0435 as its limit.
    const float height = kScreenPerMetre * model.farMesh().bounds().size().z;
    near.screenHeight = height / nearDistance;
    if (middle.renderers.empty()) {
        root->add<LodGroup>()->setLevels({near, far});
        return root;
    }
    // Copied before the next line overwrites it: the middle level takes over the limit at
    // nearDistance, and the full meshes get the higher one at middleDistance, which must be the
    // shorter distance.
    middle.screenHeight = near.screenHeight;
    near.screenHeight = height / middleDistance;
    root->add<LodGroup>()->setLevels({near, middle, far});
    return root;
}

} // namespace content
