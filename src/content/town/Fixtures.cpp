#include "content/town/Fixtures.h"

#include "content/physics/GameLayers.h"
#include "content/town/look/TownMaterials.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/PropModels.h"
#include "content/town/sites/SiteModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace content::town {
namespace {

constexpr float kDrawDistance = 160;

/// An object that draws `mesh` and collides as the box around it.
Ref<SceneObject> addSolid(const std::string& name, const Pose& pose, MeshData data, const TownMaterials& materials,
                          SceneObject& parent) {
    const Ref<SceneObject> object = addPosed(name, pose, parent);
    const Asset<Mesh> mesh = Mesh::create(name, std::move(data));
    addTownMesh(*object, mesh, materials)->setDrawDistance(kDrawDistance);
    addBox(*object, mesh->bounds().center, mesh->bounds().size());
    return object;
}

Ref<SceneObject> motorised(Ref<SceneObject> object) {
    object->add<RigidBody>()->setKinematic(true);
    return object;
}

} // namespace

Ref<SceneObject> addPosed(std::string name, const Pose& pose, SceneObject& parent) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name), &parent);
    object->transform()->setPose(pose.position, pose.rotation);
    return object;
}

Ref<BoxCollider> addBox(SceneObject& object, Vec3 centre, Vec3 size) {
    const Ref<BoxCollider> box = object.add<BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
    return box;
}

Ref<MeshRenderer> addTownMesh(SceneObject& object, const Asset<Mesh>& mesh, const TownMaterials& materials) {
    std::vector<Asset<Material>> slots{materials.solid};
    if (mesh->subMeshCount() > Pen::kCutoutSlot) {
        slots.push_back(materials.cutout);
    }
    return MeshRenderer::addTo(object, mesh, std::move(slots));
}

Ref<SceneObject> addGate(const Gate& gate, const TownMaterials& materials, SceneObject& parent) {
    const uint32_t color = gate.motion == Gate::Motion::Tilts ? 0x3c7cc0 : 0x4a4e54;
    MeshData leaf;
    Pen(leaf).slab(Block::standing({}, {gate.width, gate.height, 0.07f}), paint(color, Surface::GarageDoor));
    return motorised(addSolid(gate.name, poseOf(gate.closed), std::move(leaf), materials, parent));
}

Ref<SceneObject> addBarrier(const Barrier& barrier, const TownMaterials& materials, SceneObject& parent) {
    MeshData post;
    Pen(post).box({{-0.25f, -1, 0.08f}, {0.15f, 0.2f, 0.45f}}, paint(0xf2b420));
    addSolid("Base da cancela", poseOf(barrier.hinge), std::move(post), materials, parent);
    MeshData arm;
    Pen(arm).slab({{-0.15f, -0.06f, -0.04f}, {barrier.length, 0.06f, 0.04f}}, paint(0xd8302c, Surface::Stripes));
    return motorised(addSolid(barrier.name, poseOf(barrier.hinge), std::move(arm), materials, parent));
}

std::vector<TownObjects::Signal> addSignals(const std::vector<TrafficLight>& lights, const TownMaterials& materials,
                                            SceneObject& parent) {
    MeshData disc;
    Pen(disc).disc({}, kSignalLensRadius, 12, {});
    const Asset<Mesh> lens = Mesh::create("Lente", std::move(disc));
    std::vector<TownObjects::Signal> signals;
    for (const TrafficLight& light : lights) {
        TownObjects::Signal& signal = signals.emplace_back();
        signal.object = addPosed("Semaforo", poseOf(light.foot), parent);
        for (int index = 0; index < 3; ++index) {
            const Ref<SceneObject> lamp =
                addPosed("Lente", poseOf(light.foot.at(signalLensAt(light, index))), *signal.object);
            signal.lenses[index] = MeshRenderer::addTo(*lamp, lens, {materials.signalLamp->copy()});
            signal.lenses[index]->setShadowMode(ShadowMode::Off);
            signal.lenses[index]->setDrawDistance(kDrawDistance);
        }
        const Ref<SceneObject> stop = addPosed("Parada", poseOf(light.stopLine), *signal.object);
        stop->setLayer(GameLayer::kTrafficLight);
        signal.stopBox = addBox(*stop, {0, 1.2f, 0.5f}, {light.stopLineWidth - 0.6f, 2.2f, 1});
        signal.stopBox->setEnabled(false);
    }
    return signals;
}

void addMansionDoors(const TownPlan& plan, const TownMaterials& materials, SceneObject& map) {
    const Ref<SceneObject> group = SceneObject::create("Outros....006", SceneObject::create("Favela01", &map).get());
    for (const DoorLeaf& door : mansionDoors(plan)) {
        MeshData leaf;
        Pen(leaf).slab(Block::standing({}, kDoorLeafSize), paint(0x8c5a34, Surface::WoodenDoor));
        addSolid(door.name, poseOf(door.open), std::move(leaf), materials, *group);
    }
}

void addTimberTrees(const TownPlan& plan, const TownMaterials& materials, SceneObject& parent) {
    Patch patch({}, Patch::kSide, false);
    Rng rng(5);
    modelPlant(patch.worldSketch({}), Species::Eucalyptus, 1, rng);
    const Asset<Mesh> mesh = Mesh::create("ArvoreLenha", std::move(patch.shell));
    int count = 0;
    for (const Vec3 foot : timberTrees(plan)) {
        const Ref<SceneObject> tree =
            addPosed("ArvoreLenha" + std::to_string(++count), poseOf({foot, rng.range(0, 360)}), parent);
        const Ref<MeshRenderer> renderer = addTownMesh(*tree, mesh, materials);
        renderer->setStatic(true);
        renderer->setDrawDistance(2 * kDrawDistance);
        addBox(*tree, {0, 3, 0}, {0.45f, 7, 0.45f});
    }
}

void furnishCrate(SceneObject& marker, const TownMaterials& materials) {
    const Block crate = Block::standing({0, -0.1f, 0}, {1.2f, 1.6f, 2.5f});
    MeshData data;
    const Pen pen(data);
    pen.box(crate, {Surface::Planks});
    for (const float z : {-1.2f, 0.f, 1.2f}) {
        pen.box(Block::standing({0, -0.1f, z}, {1.28f, 1.64f, 0.16f}), Finish{Surface::Planks}.darker(0.8f));
    }
    MeshRenderer::addTo(marker, Mesh::create("CaixaMoto", std::move(data)), {materials.crate});
    addBox(marker, crate.centre(), crate.size());
}

} // namespace content::town
