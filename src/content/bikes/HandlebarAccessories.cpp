#include "content/bikes/HandlebarAccessories.h"

#include "content/bikes/BikeStyle.h"
#include "content/kit/Curves.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Bodywork.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

constexpr const char* kModelPath = "AcessoriosDaMoto/Retrovisores";
constexpr const char* kMaterials = "AcessoriosDaMoto/Materiais/";

// The sub-meshes of every accessory, and the materials the model gives them.
enum Slot { kHousing, kGlass, kGold };

constexpr float kStalkRadius = 0.0055f;

/// One mirror shape, its right-hand head as seen from the rider, in metres from its clamp on the bar: x along the
/// bar outwards, y up, z ahead.
struct MirrorShape {
    const char* right;
    const char* left;
    Vec3 scale; ///< The units the mesh is kept in, which the placement table scales back to metres.
    Vec3 head;  ///< Centre of the glass.
    Outline outline;
    float depth;
    bool goldRim;
    std::optional<Vec3> signal; ///< A built-in turn signal's lens.
};

std::vector<MirrorShape> mirrorShapes() {
    const Outline drop = bendOutline({{-0.072f, 0.004f},
                                      {-0.02f, 0.036f},
                                      {0.058f, 0.032f},
                                      {0.076f, -0.008f},
                                      {0.034f, -0.036f},
                                      {-0.03f, -0.024f}},
                                     0.022f, 2);
    const Outline wing = bendOutline(
        {{-0.078f, -0.01f}, {-0.052f, 0.028f}, {0.072f, 0.034f}, {0.094f, 0.004f}, {0.078f, -0.026f}, {-0.04f, -0.03f}},
        0.008f, 2);
    const Outline tallDrop = bendOutline(
        {{0.002f, 0.07f}, {0.036f, 0.032f}, {0.042f, -0.02f}, {0.016f, -0.052f}, {-0.022f, -0.047f}, {-0.036f, 0.0f}},
        0.018f, 2);
    Outline hexagon = circleOutline(0.056f, 6);
    return {
        {"A_Retro_1",
         "A_Retro_2",
         Vec3::one() * 6.1891f,
         {0.115f, 0.255f, 0.015f},
         superellipse({0.118f, 0.07f}, 2.6f, 24),
         0.032f,
         false,
         std::nullopt},
        {"B_Retro_1",
         "B_Retro_1.001",
         Vec3::one() * 114.8152f,
         {0.105f, 0.195f, 0.025f},
         circleOutline(0.05f, 24),
         0.034f,
         true,
         std::nullopt},
        {"C_Retro_2",
         "C_Retro_1",
         Vec3::one() * 104.2566f,
         {0.125f, 0.185f, 0.025f},
         drop,
         0.034f,
         false,
         std::nullopt},
        {"D_Retro_2",
         "D_Retro_1",
         Vec3::one() * 120.3611f,
         {0.135f, 0.128f, 0.035f},
         wing,
         0.03f,
         false,
         Vec3{0.207f, 0.128f, 0.052f}},
        {"E_Retro_2",
         "E_Retro_1",
         Vec3::one() * 0.518f,
         {0.12f, 0.19f, 0.025f},
         roundedRect({0.135f, 0.078f}, 0.012f),
         0.03f,
         false,
         Vec3{0.196f, 0.214f, 0.036f}},
        {"F_Retro_2",
         "F_Retro_1",
         {90.2223f, 101.6981f, 1.4009f},
         {0.11f, 0.235f, 0.02f},
         tallDrop,
         0.032f,
         false,
         std::nullopt},
        {"G_Retro_2",
         "G_Retro_1",
         Vec3::one() * 131.5702f,
         {0.125f, 0.2f, 0.025f},
         hexagon,
         0.03f,
         true,
         Vec3{0.192f, 0.2f, 0.04f}},
    };
}

constexpr const char* kGuardRight = "ProtetorDeMão-02";
constexpr const char* kGuardLeft = "ProtetorDeMão-01";
constexpr Vec3 kGuardScale{119.8187f, 104.7637f, 104.7637f};

/// The head turns to the rider's eyes: back, in towards the seat and a little up.
Quat headAim() {
    return Quat::look(Vec3{0.16f, -0.14f, 1}.normalized(), kUp);
}

MeshBuilder mirrorHead(const MirrorShape& shape) {
    const Quat aim = headAim();
    const auto ring = [&](float scale, float z) {
        return placeOutline(shape.outline, {0, 0, z}, kRight * scale, kUp * scale);
    };
    const float d = shape.depth;
    MeshBuilder head = loft({ring(1, 0), ring(1.07f, -0.004f), ring(1.1f, 0.006f), ring(0.92f, d * 0.6f),
                             ring(0.55f, d * 0.92f), ring(0.2f, d)},
                            Caps::End)
                           .toSlot(kHousing);
    head.add(polygon(shape.outline).move({0, 0, -0.001f}), kGlass);
    if (shape.goldRim)
        head.add(loft({ring(1.075f, -0.0045f), ring(1.11f, -0.0015f), ring(1.11f, 0.003f)}, Caps::None), kGold);
    head.rotate(aim).move(shape.head);
    // The stalk meets the housing's back, a little towards the bike.
    const Vec3 socket = shape.head + aim * Vec3{-0.02f, -0.01f, d * 0.8f};
    const Vec3 elbow = lerp(Vec3{}, socket, 0.55f).withX(socket.x * 0.25f) + Vec3{0, 0, 0.006f};
    head.add(tube(bendPath({{0, 0.004f, 0}, elbow, socket}, 0.04f), kStalkRadius, 8, Caps::Both), kHousing);
    head.add(cylinder({-0.014f, 0, 0}, {0.014f, 0, 0}, 0.012f, 10), kHousing);
    head.add(cone({0, 0.004f, 0}, lerp(Vec3{}, elbow, 0.35f), 0.0095f, 0.0068f, 8), kHousing);
    if (shape.signal) {
        // An indicator lens on the housing's outer edge, facing ahead.
        head.add(ellipsoid({0.018f, 0.0065f, 0.006f}, 10, 5).move(*shape.signal), kGold);
    }
    return head;
}

MeshBuilder handGuard() {
    // From the lever perch round the front of the fingers to the bar end.
    const Path line = smoothPath({{-0.205f, -0.004f, 0.028f},
                                  {-0.15f, 0.004f, 0.078f},
                                  {-0.07f, 0.006f, 0.092f},
                                  {-0.004f, 0.0f, 0.05f},
                                  {0.012f, -0.004f, 0.004f}},
                                 4);
    const auto swell = [](float along) {
        return sampleCurve({{0, 0.45f}, {0.35f, 1}, {0.75f, 0.95f}, {1, 0.5f}}, along);
    };
    MeshBuilder guard = sweep(
        {{-0.01f, -0.002f}, {0.006f, 0.062f}, {0.012f, 0.06f}, {0.002f, -0.002f}, {0.01f, -0.042f}, {0.004f, -0.045f}},
        line, {.upright = true, .size = swell});
    // The mounting arm at the bar end, and the clamp by the lever.
    guard.add(cylinder({-0.01f, 0, 0}, {0.016f, 0, 0}, 0.013f, 10));
    guard.add(box({0.022f, 0.03f, 0.026f}, 0.004f).move({-0.2f, -0.004f, 0.016f}));
    return guard;
}

/// The right mesh as modelled, or its mirror image for the left, kept in the given units.
MeshBuilder inUnits(MeshBuilder mesh, bool left, Vec3 scale) {
    if (left) mesh.scale({-1, 1, 1});
    mesh.scale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    return mesh;
}

Asset<Material> loadMaterial(const char* name) {
    return Resources::load<Material>(std::string(kMaterials) + name);
}

void addMesh(SceneObject& root, const char* name, MeshBuilder mesh, bool guard) {
    const Ref<SceneObject> object = SceneObject::create(name, &root);
    std::vector<Asset<Material>> materials;
    for (const int slot : dropEmptySlots(mesh)) {
        if (guard)
            materials.push_back(loadMaterial("Protetor"));
        else
            materials.push_back(loadMaterial(slot == kGlass ? "Espelho" : slot == kGold ? "Dourado" : "Carcaca"));
    }
    MeshRenderer::addTo(*object, toMesh(mesh, name), std::move(materials));
}

Ref<SceneObject> buildAccessoryModel() {
    const Ref<SceneObject> root = SceneObject::create("Retrovisores");
    for (const MirrorShape& shape : mirrorShapes()) {
        const MeshBuilder head = mirrorHead(shape);
        addMesh(*root, shape.right, inUnits(head, false, shape.scale), false);
        addMesh(*root, shape.left, inUnits(head, true, shape.scale), false);
    }
    const MeshBuilder guard = handGuard();
    addMesh(*root, kGuardRight, inUnits(guard, false, kGuardScale), true);
    addMesh(*root, kGuardLeft, inUnits(guard, true, kGuardScale), true);
    return root;
}

// The loose accessories: objects of the bike model under the workshop's prefix.
constexpr const char* kLoosePrefix = "Acessorio (oficina) ";

std::string loose(const char* name) {
    return std::string(kLoosePrefix) + name;
}

/// A kite-line cutter on the right of the bar: it folds at its foot and its top half slides into the bottom one.
void addAntenna(Bike& bike) {
    const BikeDimensions& size = bike.size;
    const Vec3 foot = size.grip - size.gripAxis.normalized() * 0.17f + Vec3{0, 0.014f, 0.012f};
    const Vec3 hinge = foot + kUp * 0.045f, slide = hinge + kUp * 0.42f;
    VehiclePart& mount = bike.model.addPart(loose("antena"), bikeNode::kHandlebar, foot);
    mount.add(cylinder(foot - kRight * 0.016f, foot + kRight * 0.016f, 0.0125f, 10), finish::kBlack);
    mount.add(cone(foot, hinge, 0.011f, 0.008f, 8), finish::kBlack);
    VehiclePart& lower = bike.model.addPart("antena", loose("antena"), hinge);
    lower.add(cylinder(hinge - kRight * 0.009f, hinge + kRight * 0.009f, 0.0085f, 8), finish::kGraphite);
    lower.add(cylinder(hinge, slide + kUp * 0.012f, 0.0052f, 8, Caps::End), finish::kSteel);
    VehiclePart& upper = bike.model.addPart("Estica", "antena", slide);
    upper.add(cylinder(slide - kUp * 0.24f, slide + kUp * 0.52f, 0.0033f, 6, Caps::None), finish::kChrome);
    // The hook at the top catches the line, and the ball keeps it from a face.
    const Vec3 top = slide + kUp * 0.52f;
    upper.add(tube(bendPath({top - kUp * 0.01f, top + Vec3{0, 0.05f, 0.01f}, top + Vec3{0, 0.055f, 0.05f}}, 0.02f),
                   0.0032f, 6),
              finish::kChrome);
    upper.add(ellipsoid({0.009f, 0.009f, 0.009f}, 8, 4).move(top + Vec3{0, 0.053f, 0.055f}), finish::gloss(0xd42020));
}

/// A tail bag strapped to the pillion seat.
void addBag(Bike& bike) {
    const Vec3 seat = bike.size.pillionSeat;
    const Vec3 centre = seat + Vec3{0, 0.085f, -0.03f};
    constexpr Finish kFabric{0xa2a5aa, 0.f, 0.22f};
    VehiclePart& bag = bike.model.addPart(loose("bolsa"), bikeNode::kBody, centre);
    bag.add(box({0.25f, 0.15f, 0.3f}, 0.035f, 2).move(centre), kFabric);
    bag.add(box({0.23f, 0.025f, 0.28f}, 0.01f).move(centre + kUp * 0.082f), kFabric);
    for (const float z : {-0.09f, 0.09f})
        bag.add(box({0.262f, 0.158f, 0.022f}, 0.004f).move(centre + Vec3{0, -0.004f, z}), finish::kBlack);
    bag.add(tube(bendPath({centre + Vec3{-0.05f, 0.094f, 0}, centre + Vec3{-0.03f, 0.12f, 0},
                           centre + Vec3{0.03f, 0.12f, 0}, centre + Vec3{0.05f, 0.094f, 0}},
                          0.015f),
                 0.006f, 6),
            finish::kBlack);
}

/// Bars round the front of the engine, the lowest part of the bike in a deep lean after the pegs.
void addEngineGuard(Bike& bike) {
    const Vec3 c = bike.crank();
    const float wide = 0.2f + 0.03f * bike.style.engine.size;
    const Path right{{0.09f, c.y + 0.36f, c.z + 0.02f},
                     {wide, c.y + 0.28f, c.z + 0.17f},
                     {wide + 0.02f, c.y + 0.02f, c.z + 0.2f},
                     {wide - 0.04f, c.y - 0.15f, c.z + 0.04f},
                     {0.09f, c.y - 0.17f, c.z - 0.1f}};
    VehiclePart& guard = bike.model.addPart(loose("protetor de motor"), bikeNode::kBody, c);
    guard.addPair(tube(bendPath(right, 0.05f, 2), 0.0125f, 6), finish::kSteel);
}

/// A passenger's grab handle: one bent tube each side of the pillion seat.
void addGrabHandle(Bike& bike) {
    const Vec3 seat = bike.size.pillionSeat;
    // From its front mount inside the tail, along the seat's edge, and round behind it to meet the other side.
    const Path right{seat + Vec3{0.125f, -0.1f, 0.11f},   seat + Vec3{0.165f, -0.02f, 0.05f},
                     seat + Vec3{0.175f, -0.01f, -0.12f}, seat + Vec3{0.15f, -0.015f, -0.25f},
                     seat + Vec3{0.06f, -0.02f, -0.31f},  seat + Vec3{0, -0.02f, -0.315f}};
    VehiclePart& handle = bike.model.addPart(loose("Garupa Vevir"), bikeNode::kBody, seat);
    handle.addPair(tube(bendPath(right, 0.05f, 2), 0.011f, 8), finish::kSteel);
    // The rear legs bolt it to the subframe.
    handle.addPair(cylinder(seat + Vec3{0.12f, -0.02f, -0.27f}, seat + Vec3{0.11f, -0.12f, -0.24f}, 0.009f, 8),
                   finish::kSteel);
}

} // namespace

void addLooseAccessories(Bike& bike) {
    // The bikes with a place in the table get the shared mirrors instead: an accessory of their own would make the
    // workshop take the model's accessories alone, and build none for them.
    const std::string_view id = bike.size.id;
    if (id == "AfricaTwin") {
        addAntenna(bike);
        addEngineGuard(bike);
        addGrabHandle(bike);
    } else if (id == "MT07") {
        addBag(bike);
        addEngineGuard(bike);
    } else if (id == "ZJ6") {
        addAntenna(bike);
        addBag(bike);
    }
}

void hideLooseAccessories(SceneObject& root) {
    for (const Ref<Transform>& node : root.getAllInChildren<Transform>(Inactive::Include))
        if (node->object()->name().starts_with(kLoosePrefix)) node->object()->setActive(false);
}

void installHandlebarAccessories() {
    const std::string folder = kMaterials;
    Resources::define<Material>(folder + "Espelho",
                                [] { return Material::lit("Espelho", Color::hex(0xd6dee6), 0.97f, 1); });
    Resources::define<Material>(folder + "Carcaca",
                                [] { return Material::lit("Carcaca", Color::hex(0x141517), 0.62f, 0.05f); });
    Resources::define<Material>(folder + "Dourado",
                                [] { return Material::lit("Dourado", Color::hex(0xe8a23a), 0.78f, 0.85f); });
    Resources::define<Material>(folder + "Protetor",
                                [] { return Material::lit("Protetor", Color::hex(0x1d1f23), 0.48f, 0); });
    Resources::defineTemplate(kModelPath, buildAccessoryModel);
}

} // namespace content
