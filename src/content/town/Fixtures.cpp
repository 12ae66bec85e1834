/*
 * Turns records of the town plan, and markers already in the scene, into scene objects that are
 * drawn and mostly collide. Shapes are drawn with a `Pen` into mesh data in the object's own
 * frame, the data becomes a mesh, and the mesh goes on an object with town materials and, where
 * needed, a collider. The `add` functions for the plan create new objects under a parent, while
 * the `furnish` ones dress the marker they are given. Repeated things such as lenses, logs and
 * trees share one mesh, so a change to it shows on each of them.
 */
#include "content/town/Fixtures.h"

#include "content/physics/GameLayers.h"
#include "content/town/look/TownMaterials.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/PropModels.h"
#include "content/town/sites/SiteModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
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
    // Measured from the finished mesh, so the collider follows any change in the drawn shape;
    // `data` has been moved from by now.
    addBox(*object, mesh->bounds().center, mesh->bounds().size());
    return object;
}

Ref<SceneObject> motorised(Ref<SceneObject> object) {
    // Kinematic, so that gravity and contacts leave it where the game puts it while it still
    // blocks other bodies.
    object->add<RigidBody>()->setKinematic(true);
    return object;
}

} // namespace

Ref<SceneObject> addPosed(std::string name, const Pose& pose, SceneObject& parent) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name), &parent);
    // The pose is in the world, so it is set once the parent is known and the parent's own place
    // does not shift it.
    object->transform()->setPose(pose.position, pose.rotation);
    return object;
}

// Centre and size are in the object's own frame, so the box moves and turns with it.
Ref<BoxCollider> addBox(SceneObject& object, Vec3 centre, Vec3 size) {
    const Ref<BoxCollider> box = object.add<BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
    return box;
}

Ref<MeshRenderer> addTownMesh(SceneObject& object, const Asset<Mesh>& mesh, const TownMaterials& materials) {
    std::vector<Asset<Material>> slots{materials.solid};
    // Materials match sub-meshes by index, solid first. The cutout material is added only when the
    // pen has filled that slot, so a wholly solid mesh keeps a single material.
    if (mesh->subMeshCount() > Pen::kCutoutSlot) {
        slots.push_back(materials.cutout);
    }
    return MeshRenderer::addTo(object, mesh, std::move(slots));
}

Ref<SceneObject> addGate(const Gate& gate, const TownMaterials& materials, SceneObject& parent) {
    const uint32_t color = gate.motion == Gate::Motion::Tilts ? 0x3c7cc0 : 0x4a4e54;
    MeshData leaf;
    // The block stands on the origin, so the gate's pose is that of the middle of its bottom edge,
    // and it starts out closed.
    Pen(leaf).slab(Block::standing({}, {gate.width, gate.height, 0.07f}), paint(color, Surface::GarageDoor));
    return motorised(addSolid(gate.name, poseOf(gate.closed), std::move(leaf), materials, parent));
}

Ref<SceneObject> addBarrier(const Barrier& barrier, const TownMaterials& materials, SceneObject& parent) {
    MeshData post;
    // The post is an object apart from the arm, so it stays put when the arm swings. It begins at
    // z 0.08 and the arm ends at 0.04, which leaves 4 cm between them.
    Pen(post).box({{-0.25f, -1, 0.08f}, {0.15f, 0.2f, 0.45f}}, paint(0xf2b420));
    addSolid("Base da cancela", poseOf(barrier.hinge), std::move(post), materials, parent);
    MeshData arm;
    // The origin is the hinge, not the arm's middle, so turning the object swings the arm about
    // it. A length of 4 gives an arm from -0.15 to 4 along x, the short end lying behind the
    // hinge.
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
        // This reference holds only until the next `emplace_back`, which may move the vector's
        // storage, so it must not outlive the pass.
        TownObjects::Signal& signal = signals.emplace_back();
        signal.object = addPosed("Semaforo", poseOf(light.foot), parent);
        for (int index = 0; index < 3; ++index) {
            const Ref<SceneObject> lamp =
                addPosed("Lente", poseOf(light.foot.at(signalLensAt(light, index))), *signal.object);
            // The mesh is shared, but each lamp gets its own copy of the material, so one can be
            // lit without lighting the others.
            signal.lenses[index] = MeshRenderer::addTo(*lamp, lens, {materials.signalLamp->copy()});
            signal.lenses[index]->setShadowMode(ShadowMode::Off);
            signal.lenses[index]->setDrawDistance(kDrawDistance);
        }
        const Ref<SceneObject> stop = addPosed("Parada", poseOf(light.stopLine), *signal.object);
        stop->setLayer(GameLayer::kTrafficLight);
        // In the stop line's frame the box reaches from 0.1 to 2.3 m up and 1 m along z from the
        // line. It is 0.6 m narrower than the line: a 6 m line gets a 5.4 m box.
        signal.stopBox = addBox(*stop, {0, 1.2f, 0.5f}, {light.stopLineWidth - 0.6f, 2.2f, 1});
        // Starts switched off, so the signal holds nothing back until the box is enabled through
        // the returned record.
        signal.stopBox->setEnabled(false);
    }
    return signals;
}

void addMansionDoors(const TownPlan& plan, const TownMaterials& materials, SceneObject& map) {
    const Ref<SceneObject> group = SceneObject::create("Outros....006", SceneObject::create("Favela01", &map).get());
    for (const DoorLeaf& door : mansionDoors(plan)) {
        MeshData leaf;
        Pen(leaf).slab(Block::standing({}, kDoorLeafSize), paint(0x8c5a34, Surface::WoodenDoor));
        // Placed in the open pose and without the kinematic body that gates and barrier arms get.
        addSolid(door.name, poseOf(door.open), std::move(leaf), materials, *group);
    }
}

namespace {

// The pile's spacing and the height of the felled log are worked out from this too, so logs still
// rest on each other and on the ground when it changes.
constexpr float kLogRadius = 0.16f;
constexpr float kLogLength = 1.05f;
const Finish kBark = paint(0xa48c6c, Surface::Bark);
const Finish kSawn = paint(0xe6c590, Surface::Plaster);

/// A length of trunk along z, centred on the origin, with its sawn ends showing their rings.
Asset<Mesh> logMesh() {
    MeshData data;
    const Pen pen(data);
    const Vec3 near{0, 0, -kLogLength / 2}, far{0, 0, kLogLength / 2};
    pen.tube(near, far, kLogRadius, kLogRadius * 0.94f, 9, kBark);
    for (const auto& [end, turn, radius] : {std::tuple{near, 0.f, kLogRadius}, {far, 180.f, kLogRadius * 0.94f}}) {
        // A disc faces its frame's -z, so the one at the far end is turned half round to look
        // outwards.
        const Pen face = pen.at({end, Quat::euler(0, turn, 0)});
        face.disc({}, radius, 9, kSawn);
        // Lies 4 mm in front of the sawn face, since two discs in one plane would flicker.
        face.disc({0, 0, -0.004f}, radius * 0.55f, 9, kSawn.darker(0.85f));
    }
    return Mesh::create("Lenha", std::move(data));
}

/// What a felled eucalyptus leaves: a flared stump, cut a little aslant.
Asset<Mesh> stumpMesh() {
    MeshData data;
    const Pen pen(data);
    pen.lathe({0, -0.15f, 0}, {{0.4f, 0}, {0.36f, 0.12f}, {0.31f, 0.28f}, {0.29f, 0.58f}}, 9, kBark);
    // A turn of 90 degrees would face the disc straight up; 80 leaves the cut 10 degrees off
    // level.
    const Pen top = pen.at({{0, 0.56f, 0}, Quat::euler(80, 0, 0)});
    top.disc({}, 0.3f, 9, kSawn);
    top.disc({0, 0, -0.004f}, 0.16f, 9, kSawn.darker(0.85f));
    return Mesh::create("Toco", std::move(data));
}

Ref<SceneObject> addPart(const char* name, const Asset<Mesh>& mesh, const TownMaterials& materials, SceneObject& tree,
                         float drawDistance) {
    // Given no pose of its own, so the part sits at the tree's foot and shares its turn.
    const Ref<SceneObject> part = SceneObject::create(name, &tree);
    addTownMesh(*part, mesh, materials)->setDrawDistance(drawDistance);
    return part;
}

} // namespace

void addTimberTrees(const TownPlan& plan, const TownMaterials& materials, SceneObject& parent) {
    Patch patch({}, Patch::kSide, false);
    // The fixed seed makes the same tree and the same turns on each run. The generator goes on
    // from the model to the turns and the logs, so a change in how many numbers the plant draws
    // changes those as well.
    Rng rng(5);
    modelPlant(patch.worldSketch({}), Species::Eucalyptus, 1, rng);
    const Asset<Mesh> standing = Mesh::create("ArvoreLenha", std::move(patch.shell));
    const Asset<Mesh> stump = stumpMesh();
    const Asset<Mesh> log = logMesh();
    int count = 0;
    // Each stands until the lumberjack fells it; the stump and its log wait hidden under it.
    for (const Vec3 foot : timberTrees(plan)) {
        const Ref<SceneObject> tree =
            addPosed("ArvoreLenha" + std::to_string(++count), poseOf({foot, rng.range(0, 360)}), parent);
        // Drawn twice as far as the stump and the log.
        const Ref<SceneObject> whole = addPart("Arvore", standing, materials, *tree, 2 * kDrawDistance);
        whole->get<MeshRenderer>()->setStatic(true);
        const Ref<SceneObject> base = addPart("Toco", stump, materials, *tree, kDrawDistance);
        // As tall as a swing lands, so that the blade meets it standing or felled.
        const Ref<CapsuleCollider> trunk = base->add<CapsuleCollider>();
        trunk->setRadius(0.3f);
        trunk->setHeight(1.6f);
        // Half the height, so the capsule runs from the tree's foot up to 1.6 m.
        trunk->setCenter({0, 0.8f, 0});
        base->setActive(false);
        const Ref<SceneObject> cut = addPart("Lenha", log, materials, *tree, kDrawDistance);
        // Raised by its radius so that it lies on the ground, and turned between 60 and 90
        // degrees. The pose is relative to the tree, whose own random turn carries the log round
        // it.
        cut->transform()->setLocalPose({0.7f, kLogRadius, 1.25f}, Quat::euler(0, 75 + rng.range(-15, 15), 0));
        cut->setActive(false);
    }
}

/// A pile of firewood that fills log by log: three logs, two on them, one on top, on two sleepers. Each row lies in
/// a layer of its own 0.4 m apart, which is how the job stacks them bottom first.
void furnishWoodPoint(SceneObject& marker, const TownMaterials& materials) {
    MeshData sleepers;
    for (const float z : {-0.4f, 0.4f}) {
        Pen(sleepers).box(Block::standing({0, 0, z}, {1.3f, 0.03f, 0.14f}), paint(0x6a4a34, Surface::Planks));
    }
    addTownMesh(*SceneObject::create("Base da pilha", &marker), Mesh::create("Base da pilha", std::move(sleepers)),
                materials);
    const Asset<Mesh> log = logMesh();
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3 - row; ++i) {
            // Numbered from the bottom row up: 1 to 3, then 4 and 5, then 6 on top.
            const Ref<SceneObject> one = SceneObject::create("Lenha " + std::to_string(++count), &marker);
            // Centres each row on the marker: three logs lie at about -0.33, 0 and 0.33, two at
            // -0.16 and 0.16, one at 0. The 1.02 keeps neighbours a hair apart.
            const float across = (float(i) - float(2 - row) / 2) * 2 * kLogRadius * 1.02f;
            // The first row rests on the 3 cm sleepers with its middle at 0.19, and the next two
            // are at 0.47 and 0.75. A rise of 1.75 radii sets a log into the hollow between the
            // two below without cutting into them.
            const float up = 0.03f + kLogRadius + float(row) * kLogRadius * 1.75f;
            one->transform()->setLocalPose({0, up, across}, Quat::euler(0, 90, 0));
            addTownMesh(*one, log, materials)->setDrawDistance(kDrawDistance);
        }
    }
}

void furnishCrate(SceneObject& marker, const TownMaterials& materials) {
    // The foot is sunk 10 cm below the marker, so the top comes at 1.5 m.
    const Block crate = Block::standing({0, -0.1f, 0}, {1.2f, 1.6f, 2.5f});
    MeshData data;
    const Pen pen(data);
    pen.box(crate, {Surface::Planks});
    for (const float z : {-1.2f, 0.f, 1.2f}) {
        // The battens stand 4 cm proud of the sides and the top, and 3 cm beyond the ends, so
        // their faces do not coincide with the planks.
        pen.box(Block::standing({0, -0.1f, z}, {1.28f, 1.64f, 0.16f}), Finish{Surface::Planks}.darker(0.8f));
    }
    MeshRenderer::addTo(marker, Mesh::create("CaixaMoto", std::move(data)), {materials.crate});
    // Fits the planks alone; the battens stick out of the collider.
    addBox(marker, crate.centre(), crate.size());
}

namespace {

/// A box collider on `object` around a block drawn in `frame`, the frame that the object's own pose is given in.
void addBoxAround(SceneObject& object, const Pose& pose, const Block& block) {
    const Quat back = pose.rotation.inverse();
    // Turning the size can swap its axes and flip their signs, hence the absolute values below.
    // This holds for quarter turns only: the dyno's tower of 0.7 by 1.3 by 0.55 becomes 0.55 by
    // 0.7 by 1.3.
    const Vec3 size = back * block.size();
    addBox(object, pose.inverse().transformPoint(block.centre()),
           {std::abs(size.x), std::abs(size.y), std::abs(size.z)});
}

/// The roller: its axis is its own z, and its bounds are its size, since the dyno measures it by them.
Asset<Mesh> dynoRoller() {
    constexpr float r = DynoRig::kRollerRadius;
    constexpr float half = DynoRig::kRollerLength / 2;
    MeshData data;
    const Pen pen(data);
    const Finish drum = paint(0xa9aeb3);
    pen.tube({0, 0, -half}, {0, 0, half}, r, r, 28, drum);
    pen.disc({0, 0, -half}, r, 28, drum.darker(0.7f));
    pen.at({{0, 0, half}, Quat::euler(0, 180, 0)}).disc({}, r, 28, drum.darker(0.7f));
    // The hub is only 1 mm proud of the end, because whatever sticks out adds to the bounds.
    pen.at({{0, 0, -half - 0.001f}, {}}).disc({}, 0.06f, 12, kDarkMetal);
    return Mesh::create("Cylinder", std::move(data));
}

} // namespace

void furnishDyno(SceneObject& marker, const TownMaterials& materials) {
    // Read before the marker is moved below. The roller is placed from it as well, and reading the
    // pose again there would count the machine's offset twice.
    const Pose place{marker.transform()->position(), marker.transform()->rotation()};
    // The machine's own frame has its z up and faces its glass along -x: the rider looks at it across the bike.
    const Pose machine{DynoRig::kMachine, Quat::look(Vec3::up(), Vec3::right())};
    const Pose world = place * machine;
    marker.transform()->setPose(world.position, world.rotation);

    MeshData data;
    // The inverse cancels the pose the marker has just been given, so the coordinates below are in
    // the marker's former frame, with y up and the floor at 0.
    const Pen pen(data, machine.inverse());
    const Finish housing = paint(0x1d2026);
    const Finish orange = paint(0xe06a1a);
    // The screen's housing, with the maker's orange band over it, on two legs.
    pen.slab({{-1.72f, 0.56f, 3.068f}, {1.72f, 2.62f, 3.32f}}, housing);
    pen.slab({{-1.72f, 2.62f, 3.06f}, {1.72f, 2.8f, 3.32f}}, orange);
    for (const float x : {-1.25f, 1.25f}) {
        pen.box({{x - 0.05f, 0, 3.12f}, {x + 0.05f, 0.56f, 3.26f}}, kSteel);
        pen.slab({{x - 0.2f, 0, 2.9f}, {x + 0.2f, 0.03f, 3.5f}}, kDarkMetal);
    }
    // The control tower at the operator's side, with its panel towards the bike.
    const Block tower = Block::standing({2.3f, 0, 2}, {0.7f, 1.3f, 0.55f});
    pen.box(tower, paint(0xc92f27));
    pen.slab({{2.02f, 1.3f, 1.72f}, {2.58f, 1.34f, 2.27f}}, kDarkMetal);
    // The tower's front is at z 1.725, so the panel stands 1 cm out of it and the buttons 2 cm.
    pen.box({{2.05f, 0.72f, 1.715f}, {2.55f, 1.18f, 1.725f}}, housing);
    for (const float x : {2.15f, 2.3f, 2.45f}) {
        // Only the first button, at 2.15, is below 2.2 and so green.
        pen.box({{x - 0.03f, 0.45f, 1.705f}, {x + 0.03f, 0.51f, 1.725f}}, x < 2.2f ? paint(0x3cc85a) : orange);
    }
    // The cooling fan that stands before the bike, blowing at its engine.
    const Vec3 fan{0, 0.56f, 1.95f};
    const Finish fanCase = paint(0x2f3338);
    pen.tube(fan, fan + Vec3{0, 0, 0.26f}, 0.38f, 0.38f, 24, fanCase);
    // Set 2 cm inside the casing, behind the hub and the spokes.
    pen.disc(fan + Vec3{0, 0, 0.02f}, 0.37f, 24, paint(0x15171a));
    pen.disc(fan, 0.09f, 12, kSteel);
    // Each rod runs right across the hub, so three of them 60 degrees apart make six spokes.
    for (const float turn : {0.f, 60.f, 120.f}) {
        const Vec3 spoke = Quat::euler(0, 0, turn) * Vec3{0.36f, 0, 0};
        pen.rod(fan - spoke, fan + spoke, 0.008f, kSteel);
    }
    for (const float x : {-0.26f, 0.26f}) {
        pen.rod({x, 0.02f, 2.08f}, {x * 0.9f, 0.3f, 2.08f}, 0.025f, kSteel);
    }
    pen.slab({{-0.38f, 0, 1.9f}, {0.38f, 0.03f, 2.26f}}, kDarkMetal);
    addTownMesh(marker, Mesh::create("DinamometroMoto", std::move(data)), materials)->setDrawDistance(kDrawDistance);
    // One box from the floor to the top of the band, closing the gap between the legs. The blocks
    // are given in the frame they were drawn in, which is why `machine` goes with them.
    addBoxAround(marker, machine, {{-1.72f, 0, 3.06f}, {1.72f, 2.8f, 3.32f}});
    addBoxAround(marker, machine, tower);
    // The fan's middle is 0.56 up, so this box starts at the floor, and its depth is that of the
    // base plate.
    addBoxAround(marker, machine, {fan - Vec3{0.38f, 0.56f, 0.05f}, fan + Vec3{0.38f, 0.38f, 0.31f}});

    const Pose roller = place * Pose{DynoRig::kRoller, Quat::look(Vec3::right())};
    // Hung from the marker's parent, so turning the roller or the machine does not move the other.
    const Ref<SceneObject> cylinder = SceneObject::create("Cylinder", marker.transform()->parent().get());
    cylinder->transform()->setPose(roller.position, roller.rotation);
    // Polished steel of its own, which the dyno copies for the stripe that shows it turning.
    MeshRenderer::addTo(*cylinder, dynoRoller(),
                        {Material::lit("Rolo do dinamometro", Color::hex(0xb4b9be), 0.7f, 0.8f)})
        ->setDrawDistance(kDrawDistance);
}

} // namespace content::town
