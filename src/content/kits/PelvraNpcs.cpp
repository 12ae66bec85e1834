// The humanoid kit's NPCs: three townsfolk on the kit's rig with a brain each, the plaza's navigation meshes and the
// waypoint groups they patrol.
#include "content/kits/PelvraContent.h"
#include "content/people/Look.h"
#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TemplateUse.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/core/WaterController.h"
#include "game/kits/pelvra/items/ItemPickup.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"
#include "game/kits/pelvra/npc/Waypoint.h"

namespace content::pelvra {
namespace {

using namespace people;
using Pelvra::Npc::NpcBehaviour;
using Pelvra::Player::HumanoidCore;

/// Dressed as the town dresses on a hot afternoon.
constexpr Look kNpcLooks[] = {
    {.id = "seu-ze",
     .build = {0.95f, 1.06f, 0.07f},
     .face = {.skin = Color::hex(0x7a4e34),
              .hair = Color::hex(0x9a948a),
              .haircut = Haircut::Balding,
              .beard = Beard::Moustache,
              .noseWidth = 1.1f},
     .top = {TopCut::TShirt, TopPattern::Hoops, Color::hex(0xf2ede0), Color::hex(0x2f6f4f)},
     .bottom = {BottomCut::Shorts, Color::hex(0x3f4a5a), Color::hex(0x2b333f)},
     .shoes = {ShoeKind::FlipFlops, Color::hex(0x1f6fb8), Color::hex(0xf2f0ea), Color::hex(0x1f6fb8)},
     .extras = {.hat = Hat::StrawHat, .hatColor = Color::hex(0xd8c48a), .hatTrim = Color::hex(0x5a3a22)}},
    {.id = "nego",
     .build = {0.99f, 1.1f},
     .face = {.skin = Color::hex(0x4a2e20), .hair = Color::hex(0x141010), .haircut = Haircut::Fade},
     .top = {TopCut::TShirt, TopPattern::Plain, Color::hex(0xc83a2a), Color::hex(0xf2d04a), {}, "10"},
     .bottom = {BottomCut::Jeans, Color::hex(0x44597a), Color::hex(0x2e3c55)},
     .shoes = {ShoeKind::Trainers, Color::hex(0xf4f4f0), Color::hex(0xc83a2a)},
     .extras =
         {.hat = Hat::CapBackwards, .hatColor = Color::hex(0x1d1d1f), .hatTrim = Color::hex(0xf2d04a), .chain = true}},
    {.id = "marcao",
     .build = {1.01f, 1.12f, 0.03f},
     .face = {.skin = Color::hex(0xb07a58),
              .hair = Color::hex(0x3a2618),
              .haircut = Haircut::Curls,
              .beard = Beard::Goatee,
              .jawWidth = 1.1f},
     .top = {TopCut::LongSleeves, TopPattern::Plaid, Color::hex(0x3f5f8f), Color::hex(0x1f2f4a)},
     .bottom = {BottomCut::WorkTrousers, Color::hex(0x5a5448), Color::hex(0x3a362e)},
     .shoes = {ShoeKind::Boots, Color::hex(0x6a4a2e), Color::hex(0x3a2a1a), Color::hex(0x1a1410)},
     .extras = {.eyewear = Eyewear::Shades, .watch = true}},
};

/// What an NPC's pistol shot takes off; the player's own does 20.
constexpr int kNpcShotDamage = 6;

/// Their names in the driver and the scene, one a look.
constexpr const char* kNpcNames[] = {"Seu Ze", "Nego", "Marcao"};

std::string templatePath(const Look& look) {
    return std::string(kNpcPath) + "/" + std::string(look.id);
}

Ref<SceneObject> buildNpc(const Look& look, const char* name) {
    const Ref<SceneObject> root = buildHumanoid(look, name);
    const Ref<HumanoidCore> core = root->get<HumanoidCore>();
    core->humanoidType = HumanoidCore::Type::Npc;
    root->setTag("Npc");
    const Ref<Transform> model = core->transformToRotate;
    model->object()->setTag("Npc");
    // Others plan round him while he walks; he switches it off to plan his own way.
    const Ref<NavObstacle> obstacle = model->object()->add<NavObstacle>();
    obstacle->radius = 0.7f;
    obstacle->height = 1.8f;
    const Ref<NpcBehaviour> brain = root->add<NpcBehaviour>();
    brain->humanoidCore = core;
    return root;
}

/// A flat quad of walkable ground.
void addFloor(NavGeometry& geometry, Vec2 low, Vec2 high, int area, float height = 0) {
    const Vec3 corners[] = {
        {low.x, height, low.y}, {low.x, height, high.y}, {high.x, height, high.y}, {high.x, height, low.y}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    geometry.addTriangles(corners, indices, area);
}

/// Every fixed solid box of the plaza that stands above a step, as a block the mesh keeps off; what moves (a body,
/// and whatever hangs under one: crates, dropped weapons) is left to the NPCs' own stuck rule. The scene is still
/// being built, so its boxes are found by walking it rather than by a search.
void addSolids(NavGeometry& geometry, const Transform& at) {
    if (at.object()->get<RigidBody>()) return;
    for (Transform* child : at.children()) addSolids(geometry, *child);
    const Ref<BoxCollider> box = at.object()->get<BoxCollider>();
    if (!box || box->isTrigger()) return;
    const Vec3 size = box->size() * at.worldScale();
    const Vec3 centre = at.transformPoint(box->center());
    if (centre.y + size.y / 2 < 0.3f) return; // the floor itself, and kerbs one steps over
    geometry.addObstacle(centre, size, at.rotation());
}

/// Where the plaza's walkers may go: its paving round the pool's pit, within the flats.
Asset<NavMesh> bakePlaza(const SceneObject& plaza, const PlazaLayout& layout) {
    NavGeometry geometry;
    const Vec2 low = layout.walkLow, high = layout.walkHigh;
    const Vec2 pitLow = layout.pitLow, pitHigh = layout.pitHigh;
    addFloor(geometry, low, {pitLow.x, high.y}, 0);
    addFloor(geometry, {pitHigh.x, low.y}, high, 0);
    addFloor(geometry, {pitLow.x, low.y}, {pitHigh.x, pitLow.y}, 0);
    addFloor(geometry, {pitLow.x, pitHigh.y}, {pitHigh.x, high.y}, 0);
    addSolids(geometry, *plaza.transform());
    return NavMesh::bake(geometry, {.agentRadius = 0.45f, .agentHeight = 1.8f, .cellSize = 0.25f, .tileCells = 96});
}

/// The pool's surface, a mesh of its own in area 2, which its water switch takes away when the scene starts.
Asset<NavMesh> bakeWater(const PlazaLayout& layout) {
    NavGeometry geometry;
    addFloor(geometry, layout.pitLow, layout.pitHigh, 2, layout.waterLevel);
    return NavMesh::bake(geometry, {.agentRadius = 0.45f, .agentHeight = 1.8f, .cellSize = 0.25f, .tileCells = 96});
}

/// Puts a pistol in his holster once the scene runs and his inventory has found its core; it is his, not a pickup.
void armOnceAwake(Ref<Pelvra::Player::HumanoidInventory> inventory) {
    Resources::onNextFrame([inventory] {
        const Ref<SceneObject> pistol = Resources::loadTemplate(kPistolPath);
        if (!inventory || !pistol || !inventory->humanoidCore) return;
        const Ref<Transform> holder = inventory->humanoidCore->aimHelper;
        const Ref<SceneObject> held =
            holder ? clone(pistol.get(), holder->position(), holder->rotation()) : clone(pistol.get());
        if (const Ref<Pelvra::Core::ItemPickup> pickup = held->get<Pelvra::Core::ItemPickup>()) {
            if (pickup->boxCollider) pickup->boxCollider->setEnabled(false);
            pickup->setEnabled(false);
        }
        const Ref<Pelvra::Weapon::WeaponBase> weapon = held->get<Pelvra::Weapon::WeaponBase>();
        // Townsfolk are poor shots who hit softly: a fight with one lasts long enough to answer it.
        if (weapon) weapon->weaponSettings.damage = kNpcShotDamage;
        inventory->AddWeapon(weapon);
    });
}

void addGroup(const char* name, std::initializer_list<Vec3> points, const SceneEntity* parent) {
    const Ref<SceneObject> group = SceneObject::create(name, parent);
    int number = 0;
    for (const Vec3 point : points) {
        const Ref<SceneObject> waypoint = SceneObject::create("Ponto " + std::to_string(++number), group.get());
        waypoint->transform()->setPosition(point);
    }
    group->add<Pelvra::Npc::WaypointGroup>();
}

} // namespace

void defineNpcs() {
    for (int i = 0; i < int(std::size(kNpcLooks)); ++i)
        Resources::defineTemplate(templatePath(kNpcLooks[i]), [i] { return buildNpc(kNpcLooks[i], kNpcNames[i]); });
}

void releaseNpcs() {
    for (const Look& look : kNpcLooks) Resources::releaseTemplate(templatePath(look));
}

void addNpcs(const SceneObject& plaza, const PlazaLayout& layout) {
    const Ref<SceneObject> npcs = SceneObject::create("Moradores");
    SceneObject::create("Malha da praca", npcs.get())->add<NavSurface>()->setMesh(bakePlaza(plaza, layout));
    const Ref<SceneObject> water = SceneObject::create("Malha da agua", npcs.get());
    water->add<NavSurface>()->setMesh(bakeWater(layout));
    npcs->add<Pelvra::Core::WaterController>()->waterNavMesh = water;

    // Round the pool, shared by two, clear of the things laid out for the player; and a quieter one by the west flats.
    addGroup("Ronda da piscina", {{10, 0, -24}, {30, 0, -24}, {30, 0, 18}, {12, 0, 18}}, npcs.get());
    addGroup("Ronda do oeste", {{-36, 0, -28}, {-14, 0, -30}, {-12, 0, -6}, {-34, 0, -4}}, npcs.get());

    constexpr Vec3 kStarts[] = {{12, 0, -22}, {28, 0, 16}, {-30, 0, -20}};
    for (int i = 0; i < int(std::size(kNpcLooks)); ++i) {
        const Ref<SceneObject> kind = Resources::loadTemplate(templatePath(kNpcLooks[i]));
        if (!kind) continue;
        // Each a root of its own: shots find a character's parts by their root.
        const Ref<SceneObject> npc = clone(kind.get(), kStarts[i], Quat::identity());
        // A pistol for the first two; the third fights with his fists.
        if (i < 2) armOnceAwake(npc->get<Pelvra::Player::HumanoidInventory>());
    }
}

} // namespace content::pelvra
