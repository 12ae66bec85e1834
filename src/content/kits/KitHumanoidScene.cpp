// "KitHumanoid": the humanoid kit's player on a stone plaza, with a ledge to climb, a stair of ledges up to a high
// platform for the long drop, and a deep pool to swim in.
#include "content/kit/CornerShading.h"
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/kits/KitScenes.h"
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"
#include "engine/input/Mouse.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/TemplateUse.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/FloorType.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"

namespace content {
namespace {

/// Where the plaza's features stand.
constexpr Vec3 kSpawn{0, 0, -6};
constexpr float kLedgeHeight = 1.4f;
constexpr int kStairLedges = 12;
/// The pool: its inner box, its floor and its water's surface.
constexpr float kPoolX0 = 8, kPoolX1 = 20, kPoolZ0 = -8, kPoolZ1 = 4;
constexpr float kPoolFloor = -3, kWaterLevel = -0.3f;

/// Square stone pavers, a metre each, in four light warm tones with dark joints; the texture spans 4 m.
Asset<Texture> pavingArt() {
    Painter art(512, 512, Color::hex(0x6e665a));
    art.setTiling(true);
    constexpr Color kStones[] = {Color::hex(0xcbbfa8), Color::hex(0xc2b59c), Color::hex(0xd3c8b3),
                                 Color::hex(0xbcae96)};
    Rng rng(7);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const Vec2 min{column * 128.f + 3, row * 128.f + 3};
            art.rect(min, min + Vec2{122, 122}, kStones[rng.rangeInt(0, 4)], 6);
        }
    art.mottle(24, 0.08f, 11).mottle(96, 0.04f, 12, 1);
    return toTexture(art);
}

/// Cast concrete: mottled grey with the faint seams of its formwork.
Asset<Texture> concreteArt() {
    Painter art(256, 256, Color::hex(0xa8a6a0));
    art.setTiling(true);
    for (int seam = 0; seam < 4; ++seam)
        art.line({0, seam * 64.f + 1}, {256, seam * 64.f + 1}, 1.5f, Color::hex(0x8f8d87).withAlpha(0.6f));
    art.mottle(12, 0.1f, 21).mottle(64, 0.05f, 22, 2);
    return toTexture(art);
}

/// A pool's small glazed tiles, eight to a side, with pale grout; the texture spans a metre.
Asset<Texture> tileArt() {
    Painter art(256, 256, Color::hex(0xdfe7e6));
    art.setTiling(true);
    Rng rng(31);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const Vec2 min{column * 32.f + 1.5f, row * 32.f + 1.5f};
            const float shade = rng.range(-0.05f, 0.05f);
            art.rect(min, min + Vec2{29, 29}, Color(0.2f + shade, 0.56f + shade, 0.68f + shade, 1), 2);
        }
    return toTexture(art);
}

/// A material, and how many metres its texture spans before it repeats.
struct Surface {
    Asset<Material> material;
    float metres = 0;
};

/// A block of flats' face: two storeys of four windows with sills, on rendered walls; it spans 12 m by 6 m.
Asset<Texture> facadeArt(Color wall, std::uint32_t seed) {
    Painter art(256, 128, wall);
    art.setTiling(true);
    Rng rng(seed);
    for (int storey = 0; storey < 2; ++storey)
        for (int window = 0; window < 4; ++window) {
            const Vec2 min{window * 64.f + 18, storey * 64.f + 16};
            const bool lit = rng.chance(0.2f);
            art.rect(min - Vec2{3, 3}, min + Vec2{31, 37}, wall.scaledRgb(0.8f));
            art.gradient(min, min + Vec2{28, 34}, lit ? Color::hex(0x9a8a62) : Color::hex(0x2d3a46),
                         lit ? Color::hex(0xc9b98a) : Color::hex(0x5b6e7c));
            art.line(min + Vec2{14, 0}, min + Vec2{14, 34}, 2, Color::hex(0xe8e4dc));
            art.rect(min + Vec2{-5, -6}, min + Vec2{33, -2}, Color::hex(0xd8d2c6));
        }
    art.mottle(16, 0.06f, seed);
    return toTexture(art);
}

struct Palette {
    Surface paving{textured("Pedra da praca", pavingArt(), 0.12f), 4};
    Surface kerb{Material::lit("Meio-fio da praca", Color::hex(0x9a9185), 0.1f)};
    Surface concrete{textured("Concreto do parapeito", concreteArt(), 0.1f), 2};
    Surface edge{Material::lit("Faixa amarela", Color::hex(0xe0b322), 0.35f)};
    Surface tile{textured("Azulejo da piscina", tileArt(), 0.6f), 1};
    Asset<Material> water = makeWater();

    static Asset<Material> textured(std::string name, Asset<Texture> art, float smoothness) {
        Asset<Material> material = Material::lit(std::move(name), Color::white(), smoothness);
        material->setBaseMap(std::move(art));
        return material;
    }

    static Asset<Material> makeWater() {
        Asset<Material> water = Material::lit("Agua da piscina", Color::hex(0x1f8fb0).withAlpha(0.55f), 0.95f);
        water->makeTransparent();
        water->makeTwoSided();
        return water;
    }
};

/// The surface's material with its texture repeated at its own scale across a block of this size.
Asset<Material> tiledOver(const Surface& surface, Vec3 size) {
    if (!(surface.metres > 0)) return surface.material;
    Asset<Material> copy = surface.material->copy();
    copy->setTiling({std::max(size.x, size.y) / surface.metres, std::max(size.z, size.y) / surface.metres});
    return copy;
}

Ref<SceneObject> addBlock(std::string name, Vec3 centre, Vec3 size, const Surface& surface, const SceneEntity* parent,
                          bool solid = true) {
    const Ref<SceneObject> block = SceneObject::create(std::move(name), parent);
    block->transform()->setPosition(centre);
    block->transform()->setLocalScale(size);
    MeshRenderer::addTo(*block, primitives::cube(), {tiledOver(surface, size)});
    if (solid) block->add<BoxCollider>();
    return block;
}

/// A ledge that the kit's character climbs: tagged so on its collider, with a painted lip.
Ref<SceneObject> addLedge(std::string name, Vec3 base, Vec3 size, const Palette& paint, const SceneEntity* parent) {
    const Ref<SceneObject> ledge =
        addBlock(std::move(name), base + Vec3(0, size.y / 2, 0), size, paint.concrete, parent);
    ledge->setTag("Climbable");
    addBlock("Faixa", base + Vec3(0, size.y + 0.004f, -size.z / 2 + 0.1f), {size.x, 0.01f, 0.2f}, paint.edge, parent,
             false);
    return ledge;
}

/// The plaza round the pool's pit.
constexpr float kGroundHalf = 60, kGroundFar = 95;

void addGround(const Palette& paint, const SceneEntity* parent) {
    constexpr float kHalf = kGroundHalf, kFar = kGroundFar, kDepth = 2;
    const auto slab = [&](float x0, float x1, float z0, float z1) {
        const Ref<SceneObject> paving = addBlock("Chao", {(x0 + x1) / 2, -kDepth / 2, (z0 + z1) / 2},
                                                 {x1 - x0, kDepth, z1 - z0}, paint.paving, parent);
        // The footsteps read the floor's kind from its marker.
        paving->setLayer(GameLayer::kGround);
        paving->add<Pelvra::Core::FloorType>()->type = Pelvra::Core::FloorType::Types::Stone;
    };
    slab(-kHalf, kPoolX0, -kHalf, kFar);
    slab(kPoolX1, kHalf, -kHalf, kFar);
    slab(kPoolX0, kPoolX1, -kHalf, kPoolZ0);
    slab(kPoolX0, kPoolX1, kPoolZ1, kFar);
    // The world's floor under everything, in case anything ever slips past the plaza.
    addBlock("Fundo", {0, -12, 15}, {200, 2, 200}, paint.kerb, parent);
}

/// A wall along the paving's edge: the streets between the flats end at it rather than at a drop. The townsfolk keep
/// well inside it, so it stays out of their mesh.
void addEdgeWalls(const Palette& paint) {
    const Ref<SceneObject> walls = SceneObject::create("Muros da praca");
    constexpr float kWall = 3, kThick = 0.4f, kHalf = kGroundHalf, kFar = kGroundFar;
    addBlock("Muro", {0, kWall / 2, -kHalf + kThick / 2}, {2 * kHalf, kWall, kThick}, paint.concrete, walls.get());
    addBlock("Muro", {0, kWall / 2, kFar - kThick / 2}, {2 * kHalf, kWall, kThick}, paint.concrete, walls.get());
    for (const float x : {-kHalf + kThick / 2, kHalf - kThick / 2})
        addBlock("Muro", {x, kWall / 2, (kFar - kHalf) / 2}, {kThick, kWall, kFar + kHalf}, paint.concrete,
                 walls.get());
    MeshRenderer::markStatic(*walls);
}

void addPool(const Palette& paint, const SceneEntity* parent) {
    const Ref<SceneObject> pool = SceneObject::create("Piscina", parent);
    const float depth = -kPoolFloor, width = kPoolX1 - kPoolX0, length = kPoolZ1 - kPoolZ0;
    const Vec3 middle{(kPoolX0 + kPoolX1) / 2, kPoolFloor / 2, (kPoolZ0 + kPoolZ1) / 2};
    addBlock("Fundo da piscina", {middle.x, kPoolFloor - 0.5f, middle.z}, {width, 1, length}, paint.tile, pool.get());
    addBlock("Parede", {kPoolX0 - 0.1f, middle.y, middle.z}, {0.2f, depth, length}, paint.tile, pool.get());
    addBlock("Parede", {kPoolX1 + 0.1f, middle.y, middle.z}, {0.2f, depth, length}, paint.tile, pool.get());
    addBlock("Parede", {middle.x, middle.y, kPoolZ0 - 0.1f}, {width, depth, 0.2f}, paint.tile, pool.get());
    addBlock("Parede", {middle.x, middle.y, kPoolZ1 + 0.1f}, {width, depth, 0.2f}, paint.tile, pool.get());
    // A ramp out along the far end: the swimmer walks up it once the water is shallow.
    const float rampLength = 6;
    const float angle = std::atan2(depth, rampLength) * 180 / math::kPi;
    const Ref<SceneObject> ramp = addBlock("Rampa", {middle.x, kPoolFloor / 2 - 0.2f, kPoolZ1 - rampLength / 2 + 0.3f},
                                           {width, 0.4f, std::hypot(depth, rampLength)}, paint.kerb, pool.get());
    ramp->transform()->setRotation(Quat::euler(-angle, 0, 0));
    // Coping round the rim.
    for (const float x : {kPoolX0 - 0.3f, kPoolX1 + 0.3f})
        addBlock("Borda", {x, 0.04f, middle.z}, {0.6f, 0.08f, length + 1.2f}, paint.kerb, pool.get());
    for (const float z : {kPoolZ0 - 0.3f, kPoolZ1 + 0.3f})
        addBlock("Borda", {middle.x, 0.04f, z}, {width, 0.08f, 0.6f}, paint.kerb, pool.get());

    // The water's object stands at its surface, which the swimmer reads from it.
    const Ref<SceneObject> water = SceneObject::create("Agua", pool.get());
    water->setLayer(GameLayer::kWater);
    water->add<Pelvra::Core::FloorType>()->type = Pelvra::Core::FloorType::Types::Water;
    water->transform()->setPosition({middle.x, kWaterLevel, middle.z});
    const Ref<BoxCollider> volume = water->add<BoxCollider>();
    volume->setSize({width, kWaterLevel - kPoolFloor, length});
    volume->setCenter({0, -(kWaterLevel - kPoolFloor) / 2, 0});
    volume->setTrigger(true);
    const Ref<SceneObject> surface = SceneObject::create("Superficie", water.get());
    surface->transform()->setLocalScale({width / 10, 1, length / 10});
    MeshRenderer::addTo(*surface, primitives::plane(), {paint.water})->setShadowMode(ShadowMode::Off);
}

/// A park bench: two cast legs and a seat and back of wooden slats.
Asset<Mesh> benchMesh() {
    const Color wood = Color::hex(0x8a5a32), stone = Color::hex(0x8e8b84);
    MeshBuilder bench;
    for (const float x : {-0.75f, 0.75f}) {
        bench.add(box({0.1f, 0.42f, 0.46f}, 0.02f).tint(stone).move({x, 0.21f, 0}));
        bench.add(box({0.08f, 0.5f, 0.08f}, 0.015f).tint(stone).move({x, 0.67f, -0.22f}));
    }
    for (int slat = 0; slat < 4; ++slat)
        bench.add(box({1.8f, 0.04f, 0.1f}, 0.01f)
                      .tint(wood.scaledRgb(0.92f + 0.04f * float(slat % 2)))
                      .move({0, 0.44f, -0.17f + 0.115f * float(slat)}));
    for (int slat = 0; slat < 2; ++slat)
        bench.add(box({1.8f, 0.1f, 0.035f}, 0.01f).tint(wood).move({0, 0.62f + 0.14f * float(slat), -0.25f}));
    bakeCornerShading(bench);
    return toMesh(bench, "Banco da praca");
}

/// A street lamp: a dark pole with its arm and a lantern.
Asset<Mesh> lampMesh() {
    const Color iron = Color::hex(0x2c3033), glass = Color::hex(0xf4ecd0);
    MeshBuilder lamp;
    lamp.add(cylinder({0, 0, 0}, {0, 0.35f, 0}, 0.12f, 12).tint(iron));
    lamp.add(cylinder({0, 0.35f, 0}, {0, 4.2f, 0}, 0.06f, 10).tint(iron));
    lamp.add(cylinder({0, 4.1f, 0}, {0.7f, 4.25f, 0}, 0.035f, 8).tint(iron));
    lamp.add(box({0.3f, 0.08f, 0.3f}, 0.02f).tint(iron).move({0.75f, 4.22f, 0}));
    lamp.add(box({0.22f, 0.22f, 0.22f}, 0.02f).tint(glass).move({0.75f, 4.07f, 0}));
    bakeCornerShading(lamp);
    return toMesh(lamp, "Poste da praca");
}

/// A concrete planter with a trimmed bush.
Asset<Mesh> planterMesh() {
    const Color stone = Color::hex(0xa29d93), soil = Color::hex(0x4a3422);
    MeshBuilder planter;
    planter.add(box({1.3f, 0.6f, 1.3f}, 0.04f).tint(stone).move({0, 0.3f, 0}));
    planter.add(box({1.14f, 0.02f, 1.14f}).tint(soil).move({0, 0.59f, 0}));
    planter.add(ellipsoid({0.52f, 0.46f, 0.52f}, 14, 8)
                    .tint([](const Vertex& v) {
                        const float shade = 0.75f + 0.25f * std::sin(v.position.x * 13 + v.position.z * 9);
                        return Color::hex(0x3f7a2e).scaledRgb(shade * (0.8f + 0.3f * v.position.y));
                    })
                    .move({0, 0.98f, 0}));
    bakeCornerShading(planter);
    return toMesh(planter, "Floreira da praca");
}

/// Benches, lamps and planters about the plaza, each solid where it stands.
void addFurniture(const SceneEntity* parent) {
    const Ref<SceneObject> furniture = SceneObject::create("Mobiliario", parent);
    const Asset<Material> painted = Material::lit("Mobiliario da praca", Color::white(), 0.25f);
    const Asset<Mesh> bench = benchMesh(), lamp = lampMesh(), planter = planterMesh();
    const auto place = [&](const char* name, const Asset<Mesh>& mesh, Vec3 at, float heading, Vec3 size, Vec3 centre) {
        const Ref<SceneObject> piece = SceneObject::create(name, furniture.get());
        piece->transform()->setPose(at, Quat::euler(0, heading, 0));
        MeshRenderer::addTo(*piece, mesh, {painted});
        const Ref<BoxCollider> solid = piece->add<BoxCollider>();
        solid->setSize(size);
        solid->setCenter(centre);
    };
    for (const float z : {-14.f, -2.f, 10.f})
        place("Banco", bench, {4, 0, z}, 270, {1.8f, 0.9f, 0.55f}, {0, 0.45f, -0.05f});
    for (const float x : {10.f, 18.f}) place("Banco", bench, {x, 0, -12}, 0, {1.8f, 0.9f, 0.55f}, {0, 0.45f, -0.05f});
    for (const float z : {-24.f, -12.f, 0.f, 12.f, 24.f})
        for (const float x : {-34.f, 34.f})
            place("Poste", lamp, {x, 0, z}, x < 0 ? 0.f : 180.f, {0.25f, 4.3f, 0.25f}, {0, 2.15f, 0});
    for (const Vec3 at : {Vec3{6, 0, -8}, Vec3{6, 0, 4}, Vec3{22, 0, -8}, Vec3{22, 0, 4}, Vec3{-12, 0, -14}})
        place("Floreira", planter, at, 0, {1.3f, 1.2f, 1.3f}, {0, 0.6f, 0});
}

/// The flats round the plaza, so that it ends in a street's walls rather than at the horizon.
void addSurroundings(const SceneEntity* parent) {
    const Ref<SceneObject> street = SceneObject::create("Predios", parent);
    constexpr Color kWalls[] = {Color::hex(0xd9c7a3), Color::hex(0xb8c9c0), Color::hex(0xe0b8a0), Color::hex(0xc8c2d6),
                                Color::hex(0xe6dcc2)};
    struct Flat {
        Vec3 centre;
        Vec3 size;
    };
    constexpr Flat kFlats[] = {
        {{-30, 0, -44}, {22, 12, 10}}, {{0, 0, -46}, {26, 18, 10}}, {{28, 0, -44}, {22, 9, 10}},
        {{-48, 0, -10}, {10, 15, 26}}, {{-48, 0, 22}, {10, 9, 24}}, {{-48, 0, 52}, {10, 21, 28}},
        {{48, 0, -12}, {10, 12, 24}},  {{48, 0, 16}, {10, 18, 24}}, {{48, 0, 44}, {10, 9, 22}},
        {{-22, 0, 80}, {26, 15, 10}},  {{8, 0, 82}, {24, 24, 10}},  {{34, 0, 80}, {20, 12, 10}},
    };
    for (std::size_t i = 0; i < std::size(kFlats); ++i) {
        const Flat& flat = kFlats[i];
        Asset<Material> face = Material::lit("Fachada", Color::white(), 0.08f);
        face->setBaseMap(facadeArt(kWalls[i % std::size(kWalls)], 40 + std::uint32_t(i)));
        face->setTiling({std::max(flat.size.x, flat.size.z) / 12, flat.size.y / 6});
        const Ref<SceneObject> block = SceneObject::create("Predio", street.get());
        block->transform()->setPosition(flat.centre + Vec3(0, flat.size.y / 2, 0));
        block->transform()->setLocalScale(flat.size);
        MeshRenderer::addTo(*block, primitives::cube(), {face});
        block->add<BoxCollider>();
        const Ref<SceneObject> roof = SceneObject::create("Laje", street.get());
        roof->transform()->setPosition(flat.centre + Vec3(0, flat.size.y + 0.3f, 0));
        roof->transform()->setLocalScale(flat.size + Vec3(0.4f, 0.6f, 0.4f) - Vec3(0, flat.size.y, 0));
        MeshRenderer::addTo(*roof, primitives::cube(), {Material::lit("Platibanda", Color::hex(0x8c857a), 0.1f)});
    }
}

/// One ledge at the plaza, and a stair of ledges climbing to a platform whose far side drops to the plaza.
void addClimbs(const Palette& paint, const SceneEntity* parent) {
    const Ref<SceneObject> climbs = SceneObject::create("Escaladas", parent);
    addLedge("Mureta", {-6, 0, 4}, {5, kLedgeHeight, 2.5f}, paint, climbs.get());
    for (int step = 0; step < kStairLedges; ++step) {
        const float top = kLedgeHeight * float(step + 1);
        // Each stands on the plaza, so it is a solid column; the one before is its step.
        const Ref<SceneObject> ledge = addLedge("Degrau " + std::to_string(step + 1), {-22, 0, 6 + 3.f * float(step)},
                                                {5, top, 3}, paint, climbs.get());
        (void)ledge;
    }
}

/// Gets the plaza's player up again a few seconds after he dies, where he fell, as the yard's kit brings its own back:
/// a demo scene should not end with him lying there.
class PlayerComesBack : public Behaviour {
public:
    float delay = 5;

    void onUpdate() {
        const Ref<Pelvra::Player::HumanoidHealth> health = get<Pelvra::Player::HumanoidHealth>();
        if (!health || !health->IsDead()) {
            m_deadFor = 0;
            return;
        }
        if ((m_deadFor += Time::delta()) < delay) return;
        m_deadFor = 0;
        health->Revive();
    }

private:
    float m_deadFor = 0;
};

void addLight() {
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff1dc);
    sun->intensity = 1.2f;
    sun->transform()->setRotation(Quat::euler(42, 35, 0));
    Environment::current().sun = sun;
}

void buildKitHumanoid() {
    const Palette paint;
    const Ref<SceneObject> plaza = SceneObject::create("Praca do kit");
    addGround(paint, plaza.get());
    addPool(paint, plaza.get());
    addClimbs(paint, plaza.get());
    addSurroundings(plaza.get());
    addFurniture(plaza.get());
    MeshRenderer::markStatic(*plaza);
    addEdgeWalls(paint);
    addLight();
    pelvra::addNpcs(*plaza, {{-42, -38}, {42, 74}, {kPoolX0, kPoolZ0}, {kPoolX1, kPoolZ1}, kWaterLevel});

    const Ref<SceneObject> rig = Resources::loadTemplate(pelvra::kCameraRigPath);
    const Ref<SceneObject> player = Resources::loadTemplate(pelvra::kCharacterPath);
    if (!rig || !player) return;
    clone(rig.get());
    const Ref<SceneObject> climber = clone(player.get(), kSpawn, Quat::identity());
    climber->add<PlayerComesBack>();
    pelvra::layOutArms(plaza.get(), climber);
}

void releaseKitHumanoid(Scene scene) {
    // The scene is no longer valid when this is raised, but keeps its name.
    if (scene.name() != kitScene::kHumanoid) return;
    // The climber's controls hold the pointer; the screens after him need it free.
    Mouse::setLocked(false);
    Resources::onNextFrame([] {
        if (Scenes::active().name() == kitScene::kHumanoid) return;
        Resources::releaseTemplate(pelvra::kCharacterPath);
        Resources::releaseTemplate(pelvra::kCameraRigPath);
        pelvra::releaseNpcs();
        pelvra::releaseArms();
    });
}

void listenForKitHumanoid() {
    Scenes::unloaded.remove(releaseKitHumanoid);
    Scenes::unloaded.add(releaseKitHumanoid);
}

} // namespace

void installKitHumanoid() {
    pelvra::defineClips();
    pelvra::defineEmoteClips();
    pelvra::defineArms();
    pelvra::defineCharacter();
    pelvra::defineNpcs();
    Scenes::define(kitScene::kHumanoid, SceneRecipe::Build(buildKitHumanoid));
    Startup::add(StartupStage::Earliest, listenForKitHumanoid);
}

} // namespace content
