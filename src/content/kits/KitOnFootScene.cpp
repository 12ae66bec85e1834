// "KitOnFoot": the on-foot kit's player in a walled depot yard: open asphalt for a hundred metres each way, a shed
// with its door "Porta do kit", stacks of crates, ammunition boxes and a small round world with a pull of its own.
#include "content/kit/CornerShading.h"
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/kits/KitScenes.h"
#include "content/kits/KqoActions.h"
#include "content/kits/KqoContent.h"
#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"
#include "engine/input/Mouse.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/kits/kqo/actions/KqoCoverTrigger.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/core/KqoRespawn.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

namespace content {
namespace {

constexpr Vec3 kSpawn{0, 0, -6};
/// The yard's half width: everything within it is flat and open enough to drive.
constexpr float kYard = 60;

/// Worn asphalt: dark grain with paler aggregate, a few tar seams; the texture spans 8 m.
Asset<Texture> asphaltArt() {
    Painter art(512, 512, Color::hex(0x3b3c3e));
    art.setTiling(true);
    art.mottle(6, 0.12f, 61).mottle(40, 0.06f, 62).mottle(160, 0.05f, 63, 1);
    // Patches of newer, darker tar where the surface was mended.
    Rng rng(64);
    for (int patch = 0; patch < 3; ++patch) {
        const Vec2 from{rng.range(0.f, 400.f), rng.range(0.f, 400.f)};
        art.rect(from, from + Vec2{rng.range(50.f, 110.f), rng.range(40.f, 90.f)},
                 Color::hex(0x333436).withAlpha(0.22f), 4);
    }
    return toTexture(art);
}

/// Painted concrete block walls, with their courses.
Asset<Texture> blockWallArt() {
    Painter art(256, 256, Color::hex(0xb9b3a6));
    art.setTiling(true);
    for (int course = 0; course < 8; ++course) {
        const float y = course * 32.f;
        art.line({0, y + 1}, {256, y + 1}, 1.5f, Color::hex(0x8f897e));
        for (int block = 0; block < 4; ++block) {
            const float x = block * 64.f + (course % 2) * 32.f;
            art.line({x, y}, {x, y + 32}, 1.5f, Color::hex(0x8f897e));
        }
    }
    art.mottle(18, 0.07f, 71).mottle(90, 0.05f, 72, 2);
    return toTexture(art);
}

/// Rough sawn planks of a crate, with their grain and dark gaps.
Asset<Texture> crateArt() {
    Painter art(256, 256, Color::hex(0xa27a4a));
    for (int plank = 0; plank < 4; ++plank) {
        const float y = plank * 64.f;
        art.rect({2, y + 2}, {254, y + 61}, Color::hex(0xae865a).scaledRgb(0.9f + 0.05f * float(plank % 3)), 3);
        art.line({0, y + 63}, {256, y + 63}, 3, Color::hex(0x4b3620));
    }
    art.rect({0, 0}, {22, 256}, Color::hex(0x8c663c));
    art.rect({234, 0}, {256, 256}, Color::hex(0x8c663c));
    art.mottle(5, 0.1f, 81).mottle(30, 0.06f, 82);
    return toTexture(art);
}

Asset<Material> textured(std::string name, Asset<Texture> art, float smoothness, Vec2 tiling = {1, 1}) {
    Asset<Material> material = Material::lit(std::move(name), Color::white(), smoothness);
    material->setBaseMap(std::move(art));
    material->setTiling(tiling);
    return material;
}

Ref<SceneObject> addBlock(std::string name, Vec3 centre, Vec3 size, Asset<Material> material, const SceneEntity* parent,
                          bool solid = true) {
    const Ref<SceneObject> block = SceneObject::create(std::move(name), parent);
    block->transform()->setPosition(centre);
    block->transform()->setLocalScale(size);
    MeshRenderer::addTo(*block, primitives::cube(), {std::move(material)});
    if (solid) block->add<BoxCollider>();
    return block;
}

/// The yard's asphalt with its painted bays, and the floor under it all, out under the warehouses beyond its walls.
void addGround(const SceneEntity* parent) {
    constexpr float kSide = 2 * kYard + 90;
    addBlock("Chao", {0, -1, 0}, {kSide, 2, kSide},
             textured("Asfalto do patio", asphaltArt(), 0.15f, {kSide / 8, kSide / 8}), parent);
    const Asset<Material> paint = Material::lit("Faixa do patio", Color::hex(0xe6dfc8), 0.3f);
    const Asset<Material> yellow = Material::lit("Faixa amarela do patio", Color::hex(0xd9a91f), 0.3f);
    for (int bay = -4; bay <= 4; ++bay)
        addBlock("Faixa", {float(bay) * 3.2f, 0.003f, 38}, {0.12f, 0.006f, 5.5f}, paint, parent, false);
    addBlock("Faixa", {0, 0.003f, 35.2f}, {29, 0.006f, 0.12f}, paint, parent, false);
    // The lanes' edge lines; the left one stops short of the shed and goes on beyond it.
    constexpr float kEnd = kYard - 5;
    addBlock("Faixa", {12, 0.003f, 0}, {0.15f, 0.006f, 2 * kEnd}, yellow, parent, false);
    addBlock("Faixa", {-12, 0.003f, (-kEnd + 12) / 2}, {0.15f, 0.006f, kEnd + 12}, yellow, parent, false);
    addBlock("Faixa", {-12, 0.003f, (kEnd + 20) / 2}, {0.15f, 0.006f, kEnd - 20}, yellow, parent, false);
}

/// Rough dark steel, scuffed where the traffic runs, with rust blooming along its edges; the texture spans one plate.
Asset<Texture> steelPlateArt() {
    Painter art(128, 256, Color::hex(0x46494c));
    art.mottle(10, 0.08f, 101).mottle(50, 0.05f, 102, 2);
    art.rect({30, 0}, {98, 256}, Color::hex(0x7d8286).withAlpha(0.1f));
    Rng rng(103);
    for (int spot = 0; spot < 220; ++spot) {
        const bool side = rng.chance(0.6f);
        const float along = rng.range(0.f, side ? 256.f : 128.f), in = rng.range(0.f, 1.f);
        const bool far = rng.chance(0.5f);
        const float depth = in * in * 10;
        const Vec2 at = side ? Vec2{far ? 128 - depth : depth, along} : Vec2{along, far ? 256 - depth : depth};
        art.circle(at, rng.range(0.8f, 2.6f), Color::hex(rng.chance(0.5f) ? 0x4e3220 : 0x6a4128).withAlpha(0.3f));
    }
    // The bolt heads at its corners and the weld of a lifting eye.
    for (const Vec2 bolt : {Vec2{12, 12}, Vec2{116, 12}, Vec2{12, 244}, Vec2{116, 244}})
        art.circle(bolt, 3.5f, Color::hex(0x2f3133));
    art.rect({58, 124}, {70, 132}, Color::hex(0x3a3c3f), 2);
    return toTexture(art);
}

/// Steel plates laid over a trench in the tar, tagged "Metal" so that steps on them ring.
void addSteelPlates(const SceneEntity* parent) {
    const Asset<Material> steel = textured("Chapa de aco do patio", steelPlateArt(), 0.22f);
    constexpr Vec3 kPlate{1.5f, 0.03f, 3};
    for (const float x : {-3.05f, -1.5f}) {
        const Ref<SceneObject> plate = addBlock("Chapa de aco", {x, 0.002f, 0}, kPlate, steel, parent);
        plate->transform()->setRotation(Quat::euler(0, x < -2 ? 3.f : -2.f, 0));
        plate->setTag("Metal");
    }
}

/// Block walls round the yard, with lamp posts inside them.
void addWalls(const SceneEntity* parent) {
    const Ref<SceneObject> walls = SceneObject::create("Muros", parent);
    const float far = kYard + 4;
    const Asset<Material> wall = textured("Muro do patio", blockWallArt(), 0.08f, {(2 * far) / 4, 1});
    const Asset<Material> coping = Material::lit("Chapim do muro", Color::hex(0x8d877c), 0.1f);
    for (const float side : {-far, far}) {
        addBlock("Muro", {0, 1.5f, side}, {2 * far, 3, 0.3f}, wall, walls.get());
        addBlock("Muro", {side, 1.5f, 0}, {0.3f, 3, 2 * far}, wall, walls.get());
        addBlock("Chapim", {0, 3.05f, side}, {2 * far + 0.2f, 0.1f, 0.42f}, coping, walls.get(), false);
        addBlock("Chapim", {side, 3.05f, 0}, {0.42f, 0.1f, 2 * far + 0.2f}, coping, walls.get(), false);
    }
}

/// Corrugated steel siding, its ridges upright, weathered towards the ground; the texture spans 4 m by 8 m.
Asset<Texture> sidingArt(Color paint) {
    Painter art(256, 128, paint);
    art.setTiling(true);
    for (int ridge = 0; ridge < 32; ++ridge) art.rect({ridge * 8.f, 0}, {ridge * 8.f + 3, 128}, paint.scaledRgb(0.82f));
    art.gradient({0, 0}, {256, 30}, Color::hex(0x5a4a3a).withAlpha(0.35f), Color::hex(0x5a4a3a).withAlpha(0));
    art.mottle(10, 0.06f, 91);
    return toTexture(art);
}

/// Warehouses beyond the walls, so that the yard ends in an industrial estate rather than at the horizon.
void addSurroundings(const SceneEntity* parent) {
    const Ref<SceneObject> estate = SceneObject::create("Armazens", parent);
    constexpr Color kPaints[] = {Color::hex(0x8fa3ad), Color::hex(0xb7ad96), Color::hex(0x9a5a46),
                                 Color::hex(0xc9c5bb)};
    struct Shed {
        Vec3 centre;
        Vec3 size;
    };
    constexpr Shed kSheds[] = {
        {{-40, 0, 84}, {40, 11, 24}}, {{12, 0, 88}, {44, 14, 28}},   {{62, 0, 82}, {30, 9, 22}},
        {{-84, 0, 20}, {24, 12, 50}}, {{-84, 0, -40}, {24, 9, 40}},  {{84, 0, -10}, {24, 13, 60}},
        {{84, 0, 52}, {24, 8, 30}},   {{-30, 0, -84}, {50, 10, 24}}, {{34, 0, -86}, {40, 15, 28}}};
    const Asset<Material> roof = Material::lit("Telhado do armazem", Color::hex(0x6f767a), 0.35f, 0.4f);
    for (std::size_t i = 0; i < std::size(kSheds); ++i) {
        const Shed& shed = kSheds[i];
        Asset<Material> wall = textured("Chapa do armazem", sidingArt(kPaints[i % std::size(kPaints)]), 0.3f,
                                        {std::max(shed.size.x, shed.size.z) / 4, shed.size.y / 8});
        addBlock("Armazem", shed.centre + Vec3{0, shed.size.y / 2, 0}, shed.size, wall, estate.get());
        addBlock("Telhado", shed.centre + Vec3{0, shed.size.y + 0.15f, 0},
                 shed.size + Vec3{0.8f, 0.3f - shed.size.y, 0.8f}, roof, estate.get(), false);
    }
}

/// Shipping containers along the yard's far walls, two of them stacked, each solid.
void addContainers(const SceneEntity* parent) {
    const Ref<SceneObject> row = SceneObject::create("Conteineres", parent);
    constexpr Color kPaints[] = {Color::hex(0x2f6e8f), Color::hex(0xa8442e), Color::hex(0x5c7a3a), Color::hex(0xc08a2a),
                                 Color::hex(0x7d7f82)};
    constexpr Vec3 kSize{2.44f, 2.6f, 6.06f};
    struct Placed {
        Vec3 at;
        float heading;
    };
    constexpr Placed kPlaced[] = {{{-55, 0, 30}, 0},        {{-55, 0, 37}, 0},  {{-55, 2.6f, 33.5f}, 0},
                                  {{-55, 0, 44}, 4},        {{52, 0, -45}, 90}, {{45, 0, -45}, 90},
                                  {{48.5f, 2.6f, -45}, 90}, {{55, 0, 40}, 0},   {{-30, 0, 55}, 90}};
    const Asset<Material> frame = Material::lit("Quadro do conteiner", Color::hex(0x3a3c3e), 0.3f, 0.4f);
    for (std::size_t i = 0; i < std::size(kPlaced); ++i) {
        const Ref<SceneObject> box = SceneObject::create("Conteiner", row.get());
        box->transform()->setPose(kPlaced[i].at + Vec3{0, kSize.y / 2, 0}, Quat::euler(0, kPlaced[i].heading, 0));
        const Ref<SceneObject> shell = SceneObject::create("Chapa", box.get());
        shell->transform()->setLocalScale(kSize);
        MeshRenderer::addTo(
            *shell, primitives::cube(),
            {textured("Chapa do conteiner", sidingArt(kPaints[i % std::size(kPaints)]), 0.3f, {1.5f, 0.33f})});
        for (const float z : {-kSize.z / 2, kSize.z / 2}) {
            const Ref<SceneObject> end = SceneObject::create("Quadro", box.get());
            end->transform()->setLocalPosition({0, 0, z});
            end->transform()->setLocalScale({kSize.x + 0.04f, kSize.y + 0.04f, 0.12f});
            MeshRenderer::addTo(*end, primitives::cube(), {frame});
        }
        box->add<BoxCollider>()->setSize(kSize);
    }
}

/// A wooden crate: planked sides and darker edge boards, solid and heavy enough to stand a push.
Asset<Mesh> crateMesh() {
    MeshBuilder crate = box({1, 1, 1}, 0.01f);
    const Color edge = Color::hex(0x7d5a33);
    for (const float a : {-0.47f, 0.47f})
        for (const float b : {-0.47f, 0.47f}) {
            crate.add(box({0.07f, 1.01f, 0.07f}).tint(edge).move({a, 0, b}));
            crate.add(box({1.01f, 0.07f, 0.07f}).tint(edge).move({0, a, b}));
            crate.add(box({0.07f, 0.07f, 1.01f}).tint(edge).move({a, b, 0}));
        }
    bakeCornerShading(crate);
    return toMesh(crate, "Caixote do patio");
}

/// An olive steel ammunition can with its stencil band and handle.
Asset<Mesh> ammoCanMesh() {
    MeshBuilder can = box({0.5f, 0.3f, 0.26f}, 0.015f).tint(Color::hex(0x4b5533)).move({0, 0.15f, 0});
    can.add(box({0.52f, 0.04f, 0.28f}, 0.01f).tint(Color::hex(0x3c4429)).move({0, 0.31f, 0}));
    can.add(box({0.3f, 0.06f, 0.002f}).tint(Color::hex(0xd8c35a)).move({0, 0.17f, 0.131f}));
    can.add(box({0.16f, 0.02f, 0.03f}, 0.005f).tint(Color::hex(0x23261c)).move({0, 0.345f, 0}));
    bakeCornerShading(can);
    return toMesh(can, "Caixa de municao");
}

void addCrates(const SceneEntity* parent) {
    const Ref<SceneObject> crates = SceneObject::create("Caixotes", parent);
    const Asset<Mesh> mesh = crateMesh();
    const Asset<Material> wood = textured("Madeira do caixote", crateArt(), 0.1f);
    int count = 0;
    const auto crate = [&](Vec3 at, float size, float heading) {
        const Ref<SceneObject> one = SceneObject::create("Caixote " + std::to_string(++count), crates.get());
        one->transform()->setPose(at + Vec3{0, size / 2, 0}, Quat::euler(0, heading, 0));
        one->transform()->setLocalScale({size, size, size});
        MeshRenderer::addTo(*one, mesh, {wood});
        one->add<BoxCollider>();
        const Ref<RigidBody> body = one->add<RigidBody>();
        body->setMass(30 * size * size * size);
    };
    // A stack by the shed and loose ones in the open.
    for (int i = 0; i < 3; ++i) crate({-9.f + 1.05f * float(i), 0, 10}, 1, float(i) * 7);
    crate({-8.5f, 1, 10}, 1, 20);
    crate({-7.2f, 0, 12.4f}, 0.8f, 35);
    crate({6, 0, 4}, 1, 15);
    crate({7.2f, 0, 4.6f}, 0.7f, 40);
    crate({-4, 0, 22}, 1.2f, 10);
    crate({9, 0, 20}, 1, 0);
    crate({9.2f, 1, 20.1f}, 0.8f, 25);

    const Ref<SceneObject> ammo = SceneObject::create("Municao", parent);
    const Asset<Mesh> can = ammoCanMesh();
    const Asset<Material> steel = Material::lit("Lata de municao", Color::white(), 0.35f, 0.4f);
    int cans = 0;
    for (const Vec3 at : {Vec3{3, 0, 2}, Vec3{-6, 0, 16}, Vec3{14, 0, -4}}) {
        const Ref<SceneObject> one = SceneObject::create("Caixa de municao " + std::to_string(++cans), ammo.get());
        one->transform()->setPose(at, Quat::euler(0, 30.f * float(cans), 0));
        MeshRenderer::addTo(*one, can, {steel});
        const Ref<BoxCollider> reach = one->add<BoxCollider>();
        reach->setSize({0.9f, 1, 0.9f});
        reach->setCenter({0, 0.5f, 0});
        reach->setTrigger(true);
    }
}

/// One segment of a concrete road barrier, its foot on the ground: a broad base, sloping sides and a narrow top, with
/// the slots a forklift lifts it by.
Asset<Mesh> barrierMesh(float length) {
    const auto concrete = [](const Vertex& v) {
        const float grain = 0.9f + 0.05f * std::sin(v.position.x * 7.3f) * std::cos(v.position.y * 5.1f);
        return Color::hex(0xa9a59c).scaledRgb(grain);
    };
    MeshBuilder barrier = boxBetween({-length / 2, 0, -0.3f}, {length / 2, 0.26f, 0.3f}, 0.015f);
    barrier.add(boxBetween({-length / 2, 0.26f, -0.2f}, {length / 2, 0.8f, 0.2f}, 0.02f));
    barrier.add(boxBetween({-length / 2, 0.8f, -0.12f}, {length / 2, 1.1f, 0.12f}, 0.025f));
    barrier.tint(concrete);
    for (const float x : {-length / 4, length / 4})
        barrier.add(boxBetween({x - 0.18f, 0, -0.31f}, {x + 0.18f, 0.09f, 0.31f}).tint(Color::hex(0x3a3936)));
    // A band of reflective paint along the top.
    barrier.add(boxBetween({-length / 2 + 0.1f, 0.95f, -0.126f}, {length / 2 - 0.1f, 1.02f, 0.126f})
                    .tint(Color::hex(0xe0b43a)));
    bakeCornerShading(barrier);
    return toMesh(barrier, "Barreira de concreto");
}

/// A cover trigger laid along a wall's face, from `at` on the ground, facing into the wall at `yaw`: `width` long and
/// as tall as the wall, its middle half way up, so that the prompt stands on the wall's top.
void addCoverTrigger(const SceneEntity* parent, Vec3 at, float yaw, float width, float height) {
    const Ref<SceneObject> cover = SceneObject::create("Cobertura", parent);
    cover->setLayer(GameLayer::kIgnoreRaycast);
    cover->transform()->setPose(at + Vec3{0, height / 2, 0}, Quat::euler(0, yaw, 0));
    cover->transform()->setLocalScale({width, height, 1});
    // A metre deep in front of the wall.
    const Ref<BoxCollider> box = cover->add<BoxCollider>();
    box->setCenter({0, 0, -0.5f});
    box->setTrigger(true);
    cover->add<KqoTPS::ActionScripts::KqoCoverTrigger>()->Box = box;
}

/// Places to take cover near the start: a row of two low concrete barriers, covered from either side, and a tall
/// stretch of block wall, covered from the yard's middle.
void addCoverWalls(const SceneEntity* parent) {
    const Ref<SceneObject> walls = SceneObject::create("Coberturas", parent);
    constexpr float kSegment = 2;
    constexpr Vec3 kBarriers{-7, 0, 0};
    const Asset<Mesh> segment = barrierMesh(kSegment - 0.04f);
    const Asset<Material> concrete = Material::lit("Concreto da barreira", Color::white(), 0.12f);
    for (const float x : {-kSegment / 2, kSegment / 2}) {
        const Ref<SceneObject> one = SceneObject::create("Barreira", walls.get());
        one->transform()->setPosition(kBarriers + Vec3{x, 0, 0});
        MeshRenderer::addTo(*one, segment, {concrete});
        const Ref<BoxCollider> solid = one->add<BoxCollider>();
        solid->setSize({kSegment, 1.1f, 0.6f});
        solid->setCenter({0, 0.55f, 0});
    }
    addCoverTrigger(walls.get(), kBarriers + Vec3{0, 0, -0.3f}, 0, 2 * kSegment, 1.1f);
    addCoverTrigger(walls.get(), kBarriers + Vec3{0, 0, 0.3f}, 180, 2 * kSegment, 1.1f);

    constexpr Vec3 kWall{-15, 0, -10};
    constexpr Vec3 kWallSize{0.3f, 2.4f, 3.4f};
    addBlock("Muro de cobertura", kWall + Vec3{0, kWallSize.y / 2, 0}, kWallSize,
             textured("Muro de cobertura", blockWallArt(), 0.08f, {kWallSize.z / 4, kWallSize.y / 3}), walls.get());
    addBlock("Chapim", kWall + Vec3{0, kWallSize.y + 0.05f, 0}, {0.42f, 0.1f, kWallSize.z + 0.1f},
             Material::lit("Chapim do muro", Color::hex(0x8d877c), 0.1f), walls.get(), false);
    addCoverTrigger(walls.get(), kWall + Vec3{kWallSize.x / 2, 0, 0}, -90, kWallSize.z, kWallSize.y);
}

/// A tin shed with a doorway on its front, and the door "Porta do kit" hung on its left jamb.
void addShed(const SceneEntity* parent) {
    const Ref<SceneObject> shed = SceneObject::create("Galpao", parent);
    constexpr Vec3 kAt{-14, 0, 16};
    constexpr float kWidth = 8, kDepth = 6, kHeight = 3.2f, kDoor = 1.1f, kDoorHeight = 2.2f;
    const Asset<Material> wall = textured("Parede do galpao", blockWallArt(), 0.08f, {2, 1});
    const Asset<Material> roof = Material::lit("Telhado do galpao", Color::hex(0x7e8a8f), 0.4f, 0.5f);
    const float front = kAt.z - kDepth / 2, half = kWidth / 2;
    const float side = (kWidth - kDoor) / 2;
    addBlock("Parede", {kAt.x - half + side / 2, kHeight / 2, front}, {side, kHeight, 0.2f}, wall, shed.get());
    addBlock("Parede", {kAt.x + half - side / 2, kHeight / 2, front}, {side, kHeight, 0.2f}, wall, shed.get());
    addBlock("Verga", {kAt.x, (kHeight + kDoorHeight) / 2, front}, {kDoor, kHeight - kDoorHeight, 0.2f}, wall,
             shed.get());
    addBlock("Parede", {kAt.x, kHeight / 2, kAt.z + kDepth / 2}, {kWidth, kHeight, 0.2f}, wall, shed.get());
    for (const float x : {kAt.x - half, kAt.x + half})
        addBlock("Parede", {x, kHeight / 2, kAt.z}, {0.2f, kHeight, kDepth}, wall, shed.get());
    addBlock("Telhado", {kAt.x, kHeight + 0.06f, kAt.z}, {kWidth + 0.6f, 0.12f, kDepth + 0.6f}, roof, shed.get());

    // The door swings about its hinge, the object itself; the leaf hangs from it.
    const Ref<SceneObject> door = SceneObject::create("Porta do kit", parent);
    door->transform()->setPosition({kAt.x - kDoor / 2 + 0.02f, 0, front});
    const Ref<SceneObject> leaf = SceneObject::create("Folha", door.get());
    leaf->transform()->setLocalPosition({(kDoor - 0.04f) / 2, kDoorHeight / 2, 0});
    MeshBuilder panel = box({kDoor - 0.04f, kDoorHeight - 0.02f, 0.05f}, 0.008f).tint(Color::hex(0x2f5a7a));
    for (const float y : {-0.6f, 0.3f})
        panel.add(box({kDoor - 0.2f, 0.6f, 0.06f}, 0.01f).tint(Color::hex(0x2a5170)).move({0, y, 0}));
    panel.add(
        box({0.12f, 0.025f, 0.07f}, 0.006f).tint(Color::hex(0xc8c8c0)).move({(kDoor - 0.04f) / 2 - 0.12f, -0.1f, 0}));
    bakeCornerShading(panel);
    MeshRenderer::addTo(*leaf, toMesh(panel, "Porta do galpao"),
                        {Material::lit("Porta pintada", Color::white(), 0.35f, 0.2f)});
    leaf->add<BoxCollider>()->setSize({kDoor - 0.04f, kDoorHeight - 0.02f, 0.05f});
}

/// A little round world of rock, which the sphere's pull lets him walk round.
void addPlanet(const SceneEntity* parent) {
    const Ref<SceneObject> planet = SceneObject::create("Esfera de gravidade", parent);
    constexpr float kRadius = 3.5f;
    planet->transform()->setPosition({28, kRadius, 28});
    MeshBuilder ball = ellipsoid({kRadius, kRadius, kRadius}, 40, 20).tint([](const Vertex& v) {
        const float shade = 0.8f + 0.12f * std::sin(v.position.x * 2.1f) * std::cos(v.position.z * 1.7f);
        return Color::hex(0x8c7a66).scaledRgb(shade);
    });
    bakeCornerShading(ball);
    MeshRenderer::addTo(*planet, toMesh(ball, "Esfera de gravidade"),
                        {Material::lit("Rocha da esfera", Color::white(), 0.12f)});
    planet->add<SphereCollider>()->setRadius(kRadius);
}

/// Two concrete steps up to the round world's flank, from where a jump lands him on its rock.
void addPlanetSteps(const SceneEntity* parent) {
    const Asset<Material> concrete = textured("Degrau da esfera", blockWallArt(), 0.08f, {0.6f, 0.4f});
    addBlock("Degrau da esfera", {22.8f, 0.4f, 28}, {1.2f, 0.8f, 2}, concrete, parent);
    addBlock("Degrau da esfera", {24.2f, 0.8f, 28}, {1.6f, 1.6f, 2}, concrete, parent);
}

/// Where the yard's walkers may go: its asphalt inside the walls, round the shed, the containers and the round world.
/// The crates are left out, since a shot or a shove moves them.
void addNavigation(const SceneObject& yard, const SceneObject& planet) {
    NavGeometry geometry;
    constexpr float kInside = kYard + 3.8f;
    const Vec3 corners[] = {
        {-kInside, 0, -kInside}, {-kInside, 0, kInside}, {kInside, 0, kInside}, {kInside, 0, -kInside}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    geometry.addTriangles(corners, indices, 0);
    for (const Ref<BoxCollider>& box : yard.getAllInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        const Ref<Transform> at = box->transform();
        const Vec3 size = box->size() * at->worldScale();
        const Vec3 centre = at->transformPoint(box->center());
        if (centre.y + size.y / 2 < 0.3f) continue; // the ground itself
        geometry.addObstacle(centre, size, at->rotation());
    }
    const Vec3 ball = planet.transform()->position();
    geometry.addObstacle(ball, Vec3{7, 7, 7}, Quat::identity());
    const Ref<SceneObject> surface = SceneObject::create("Malha do patio");
    surface->add<NavSurface>()->setMesh(
        NavMesh::bake(geometry, {.agentRadius = 0.4f, .agentHeight = 1.8f, .cellSize = 0.3f, .tileCells = 96}));
}

void addLight() {
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff0d8);
    sun->intensity = 1.25f;
    sun->transform()->setRotation(Quat::euler(48, -30, 0));
    Environment::current().sun = sun;
}

void buildKitOnFoot() {
    const Ref<SceneObject> yard = SceneObject::create("Patio do kit");
    addGround(yard.get());
    addWalls(yard.get());
    addShed(yard.get());
    addSurroundings(yard.get());
    addContainers(yard.get());
    addPlanetSteps(yard.get());
    addCoverWalls(yard.get());
    addSteelPlates(yard.get());
    MeshRenderer::markStatic(*yard);
    const Ref<SceneObject> props = SceneObject::create("Objetos do kit");
    addCrates(props.get());
    addPlanet(props.get());
    addNavigation(*yard, *props->transform()->find("Esfera de gravidade")->object());
    addLight();

    const Ref<SceneObject> manager = SceneObject::create("Kqo Game Manager");
    manager->add<KqoTPS::KqoGameManager>();
    manager->add<KqoTPS::KqoRespawn>();
    SceneObject::create("Kqo Pause")->add<KqoTPS::KqoPauseGame>();
    const Ref<SceneObject> player = Resources::loadTemplate(kqo::kCharacterPath);
    const Ref<SceneObject> rig = Resources::loadTemplate(kqo::kCameraRigPath);
    if (!player || !rig) return;
    const Ref<SceneObject> kqoPlayer = clone(player.get(), kSpawn, Quat::identity());
    const Ref<SceneObject> camera = clone(rig.get());
    const Ref<KqoTPS::KqoCharacterController> character = kqoPlayer->get<KqoTPS::KqoCharacterController>();
    kqo::addYardActions(*props, *yard, *kqoPlayer);
    kqo::addComputerCharacters(*kqoPlayer);
    kqo::addPauseScreen();
    if (const Ref<KqoTPS::CameraSystems::KqoCameraController> controller =
            camera->get<KqoTPS::CameraSystems::KqoCameraController>()) {
        controller->TPSCharacter = character;
        character->MyPivotCamera = controller;
        controller->SnapBehindCharacter();
        kqo::addAimAssist(*camera);
    }
    // On a desktop the mouse turns the camera; the pointer is held for it.
    if (!Device::current().isMobile()) Mouse::setLocked(true);
}

void releaseKitOnFoot(Scene scene) {
    if (scene.name() != kitScene::kOnFoot) return;
    Mouse::setLocked(false);
    Resources::onNextFrame([] {
        if (Scenes::active().name() == kitScene::kOnFoot) return;
        kqo::releaseCharacter();
        kqo::releaseYardActions();
        KqoTPS::KqoInputSystem::ReleaseDefaultInputAsset();
    });
}

void listenForKitOnFoot() {
    Scenes::unloaded.remove(releaseKitOnFoot);
    Scenes::unloaded.add(releaseKitOnFoot);
}

} // namespace

void installKitOnFoot() {
    kqo::defineClips();
    kqo::defineCharacter();
    Scenes::define(kitScene::kOnFoot, SceneRecipe::Build(buildKitOnFoot));
    Startup::add(StartupStage::Earliest, listenForKitOnFoot);
}

} // namespace content
