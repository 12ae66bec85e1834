// "KitCar": the kit's AI car lapping a closed circuit on a test lot, with barrels and tyre stacks by the line and a
// low kerbed bay at the far hairpin that it runs into and has to back out of.
#include "content/kits/DravoCar.h"
#include "content/kits/KitScenes.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/TemplateUse.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "game/kits/dravo/KitCarCamera.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/WaypointCircuit.h"

namespace content {
namespace {

using namespace Dravo;

/// The circuit's corners, anticlockwise seen from above; the car starts on the first straight. The corner in the
/// kerbed bay is a hairpin that a car at speed runs wide of, into the bay's back kerb.
constexpr Vec2 kCorners[] = {{-40, -32}, {0, -32},  {34, -30}, {56, -16}, {62, 8},  {50, 30},   {22, 36},
                             {-4, 28},   {-30, 36}, {-56, 30}, {-70, 14}, {-80, 3}, {-68, -14}, {-56, -28}};
constexpr int kTrapCorner = 11;
constexpr float kTrackWidth = 14;

void addBox(const char* name, Vec3 centre, Vec3 size, const Asset<Material>& material, const SceneEntity* parent,
            float yaw = 0) {
    const Ref<SceneObject> box = SceneObject::create(name, parent);
    box->transform()->setPose(centre, Quat::euler(0, yaw, 0));
    box->transform()->setLocalScale(size);
    MeshRenderer::addTo(*box, primitives::cube(), {material});
    box->add<BoxCollider>();
}

/// A flat band along the route, `offset` metres to its right, `lift` over the ground.
void addBand(const char* name, const std::vector<Vec3>& path, float offset, float width, float lift,
             const Asset<Material>& material, const SceneEntity* parent) {
    const Ref<SceneObject> band = SceneObject::create(name, parent);
    // A ribbon lies across its object's forward: pointing that down lays it on the ground.
    band->transform()->setRotation(Quat::euler(90, 0, 0));
    const Ref<LineRenderer> line = band->add<LineRenderer>();
    line->facesCamera = false;
    line->loop = true;
    line->width = width;
    line->setMaterial(material);
    const size_t count = path.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec3 along = (path[(i + 1) % count] - path[(i + count - 1) % count]).normalized();
        const Vec3 right = cross(Vec3::up(), along).normalized();
        const Vec3 at = path[i] + right * offset + Vec3(0, lift, 0);
        // On the inside of a hairpin the offset line would run back on itself: leave those points out.
        if (!line->positions.empty() && dot(at - line->positions.back(), along) < 0.05f) continue;
        line->positions.push_back(at);
    }
}

/// A stack of four old tyres, black with a worn grey tread.
void addTyreStack(Vec3 at, const Asset<Material>& rubber, const SceneEntity* parent) {
    const Ref<SceneObject> stack = SceneObject::create("Pilha de pneus", parent);
    stack->transform()->setPosition(at);
    for (int layer = 0; layer < 4; ++layer) {
        const Ref<SceneObject> tyre = SceneObject::create("Pneu", stack.get());
        tyre->transform()->setLocalPose({0, 0.13f + 0.25f * float(layer), 0}, Quat::euler(0, 37.f * float(layer), 0));
        tyre->transform()->setLocalScale({0.78f, 0.12f, 0.78f});
        MeshRenderer::addTo(*tyre, primitives::cylinder(), {rubber});
    }
    const Ref<BoxCollider> body = stack->add<BoxCollider>();
    body->setCenter({0, 0.5f, 0});
    body->setSize({0.74f, 1, 0.74f});
}

/// An orange road barrel with two white bands.
void addBarrel(Vec3 at, const Asset<Material>& orange, const Asset<Material>& white, const SceneEntity* parent) {
    const Ref<SceneObject> barrel = SceneObject::create("Barril", parent);
    barrel->transform()->setPosition(at);
    const struct {
        float from, to;
        const Asset<Material>& look;
        float radius;
    } bands[] = {{0, 0.06f, orange, 0.34f},   {0.06f, 0.36f, orange, 0.3f}, {0.36f, 0.5f, white, 0.3f},
                 {0.5f, 0.66f, orange, 0.3f}, {0.66f, 0.8f, white, 0.29f},  {0.8f, 1.0f, orange, 0.27f}};
    for (const auto& band : bands) {
        const Ref<SceneObject> ring = SceneObject::create("Faixa", barrel.get());
        const float tall = band.to - band.from;
        ring->transform()->setLocalPose({0, band.from + tall / 2, 0}, Quat::identity());
        ring->transform()->setLocalScale({2 * band.radius, tall / 2, 2 * band.radius});
        MeshRenderer::addTo(*ring, primitives::cylinder(), {band.look});
    }
    const Ref<BoxCollider> body = barrel->add<BoxCollider>();
    body->setCenter({0, 0.5f, 0});
    body->setSize({0.6f, 1, 0.6f});
}

/// A tall lamp post with a bank of four floodlights turned towards the middle of the lot.
void addFloodlight(Vec3 at, const Asset<Material>& steel, const Asset<Material>& lamp, const SceneEntity* parent) {
    const Ref<SceneObject> post = SceneObject::create("Torre de luz", parent);
    post->transform()->setPose(at, Quat::look(Vec3(-at.x, 0, -at.z)));
    const Ref<SceneObject> mast = SceneObject::create("Mastro", post.get());
    mast->transform()->setLocalPose({0, 7, 0}, Quat::identity());
    mast->transform()->setLocalScale({0.35f, 7, 0.35f});
    MeshRenderer::addTo(*mast, primitives::cylinder(), {steel});
    const Ref<SceneObject> frame = SceneObject::create("Quadro", post.get());
    frame->transform()->setLocalPose({0, 14.2f, 0.2f}, Quat::identity());
    frame->transform()->setLocalScale({2.6f, 0.12f, 0.12f});
    MeshRenderer::addTo(*frame, primitives::cube(), {steel});
    for (int head = 0; head < 4; ++head) {
        const Ref<SceneObject> light = SceneObject::create("Refletor", post.get());
        light->transform()->setLocalPose({-0.96f + 0.64f * float(head), 14.55f, 0.35f}, Quat::euler(35, 0, 0));
        light->transform()->setLocalScale({0.55f, 0.42f, 0.16f});
        MeshRenderer::addTo(*light, primitives::cube(), {lamp});
    }
    const Ref<BoxCollider> body = post->add<BoxCollider>();
    body->setCenter({0, 7, 0});
    body->setSize({0.4f, 14, 0.4f});
}

/// The start gantry over the line, with its banner; the sensors pass it by.
void addGantry(Vec3 at, const SceneEntity* parent) {
    const Ref<SceneObject> gantry = SceneObject::create("Portico de largada", parent);
    gantry->transform()->setPosition(at);
    const auto steel = Material::lit("Aco do portico", Color::hex(0x30343a), 0.5f, 0.6f);
    for (float side : {-1.f, 1.f}) {
        const Ref<SceneObject> post = SceneObject::create("Poste", gantry.get());
        post->transform()->setLocalPose({0, 2.6f, side * 7.2f}, Quat::identity());
        post->transform()->setLocalScale({0.35f, 5.2f, 0.35f});
        MeshRenderer::addTo(*post, primitives::cube(), {steel});
        post->add<BoxCollider>();
        post->setTag("IgnorarSensor");
    }
    Painter art(512, 64, Color::hex(0xd8262e));
    art.rect({0, 0}, {512, 6}, Color::white()).rect({0, 58}, {512, 64}, Color::white());
    for (int check = 0; check < 8; ++check)
        art.rect({float(check % 2) * 14 + 6, float(check) * 7}, {float(check % 2) * 14 + 20, float(check) * 7 + 7},
                 Color::hex(0x101010));
    art.text("KIT CAR", {270, 32}, 34, Color::white()); // not translated: lettering on the banner
    auto banner = Material::lit("Faixa do portico", Color::white(), 0.3f);
    banner->setBaseMap(toTexture(art));
    const Ref<SceneObject> board = SceneObject::create("Faixa", gantry.get());
    board->transform()->setLocalPose({0, 4.7f, 0}, Quat::euler(0, -90, 0));
    board->transform()->setLocalScale({14.4f, 1.4f, 0.2f});
    MeshRenderer::addTo(*board, primitives::cube(), {banner});
}

void buildKitCar() {
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = Color::hex(0xfff1dc);
    sun->intensity = 1.2f;
    sun->transform()->setRotation(Quat::euler(48, 35, 0));
    Environment::current().sun = sun;

    const Ref<SceneObject> lot = SceneObject::create("Patio de testes");
    const auto concrete = Material::lit("Concreto do patio", Color::hex(0x9c9a93), 0.1f);
    const auto asphalt = Material::lit("Asfalto da pista", Color::hex(0x3a3d42), 0.18f);
    const auto paint = Material::lit("Faixa da pista", Color::hex(0xf1f1ec), 0.25f);
    const auto kerbRed = Material::lit("Zebra vermelha", Color::hex(0xc9262b), 0.3f);
    const Ref<BoxCollider> ground = SceneObject::create("Chao", lot.get())->add<BoxCollider>();
    ground->setCenter({0, -1, 0});
    ground->setSize({1600, 2, 1600});
    auto grass = Material::lit("Grama do patio", Color::hex(0x5f7f3a), 0.05f);
    Painter blades(64, 64, Color::white());
    blades.mottle(10, 0.18f, 7).mottle(40, 0.08f, 11);
    grass->setBaseMap(toTexture(blades));
    grass->setTiling({160, 160});
    const Ref<SceneObject> field = SceneObject::create("Grama", lot.get());
    field->transform()->setPosition({0, -0.04f, 0});
    field->transform()->setLocalScale({160, 1, 160});
    MeshRenderer::addTo(*field, primitives::plane(), {grass});
    const Ref<SceneObject> slab = SceneObject::create("Concreto", lot.get());
    slab->transform()->setPosition({-6, -0.05f, 2});
    slab->transform()->setLocalScale({196, 0.1f, 118});
    MeshRenderer::addTo(*slab, primitives::cube(), {concrete});

    // The route: its waypoints are the circuit's children, in order.
    const Ref<SceneObject> route = SceneObject::create("Rota do Kit Car");
    for (size_t i = 0; i < std::size(kCorners); ++i) {
        const Ref<SceneObject> point = SceneObject::create(fmt::format("Waypoint {}", i), route.get());
        point->transform()->setPosition({kCorners[i].x, 0.4f, kCorners[i].y});
    }
    const Ref<WaypointCircuit> circuit = route->add<WaypointCircuit>();
    circuit->AddWaypointsFromChildren();
    circuit->CachePositionsAndDistances();
    circuit->numPoints = int(std::size(kCorners));

    std::vector<Vec3> path;
    const float length = circuit->distances.back();
    for (float along = 0; along < length; along += 2) {
        Vec3 at = circuit->GetRoutePosition(along);
        path.push_back({at.x, 0, at.z});
    }
    circuit->Length = 0;
    addBand("Asfalto", path, 0, kTrackWidth, 0.01f, asphalt, lot.get());
    addBand("Linha direita", path, kTrackWidth / 2 - 0.45f, 0.22f, 0.02f, paint, lot.get());
    addBand("Linha esquerda", path, -kTrackWidth / 2 + 0.45f, 0.22f, 0.02f, paint, lot.get());
    addBand("Zebra direita", path, kTrackWidth / 2 + 0.3f, 0.6f, 0.015f, kerbRed, lot.get());
    addBand("Zebra esquerda", path, -kTrackWidth / 2 - 0.3f, 0.6f, 0.015f, kerbRed, lot.get());
    MeshRenderer::markStatic(*lot);

    // Obstacles by the line, on either side, where the sensors see them.
    const Ref<SceneObject> obstacles = SceneObject::create("Obstaculos");
    const auto rubber = Material::lit("Borracha velha", Color::hex(0x1b1c1e), 0.15f);
    const auto orange = Material::lit("Laranja do barril", Color::hex(0xf06a12), 0.35f);
    const auto white = Material::lit("Branco do barril", Color::hex(0xf4f4f0), 0.4f);
    addTyreStack({-14, 0, -33.6f}, rubber, obstacles.get());
    addTyreStack({-13.2f, 0, -34.4f}, rubber, obstacles.get());
    addBarrel({18, 0, -29.4f}, orange, white, obstacles.get());
    addBarrel({18.8f, 0, -28.7f}, orange, white, obstacles.get());
    addBarrel({60.2f, 0, -2}, orange, white, obstacles.get());
    addBarrel({-17, 0, 30.2f}, orange, white, obstacles.get());
    const auto jersey = Material::lit("Barreira de concreto", Color::hex(0xc4c0b6), 0.1f);
    addBox("Barreira", {8, 0.45f, 31.6f}, {3.6f, 0.9f, 0.6f}, jersey, obstacles.get(), 12);

    // The trap: a bay kerbed at its back and its far side, too low for the sensors to see, on the outside of the
    // far hairpin. A car that runs wide noses into the corner and stalls there: it turns only while it rolls.
    const Ref<SceneObject> trap = SceneObject::create("Armadilha");
    auto kerb = Material::lit("Meio-fio zebrado", Color::white(), 0.3f);
    Painter stripes(128, 16, Color::hex(0xe8b818));
    for (int stripe = 0; stripe < 8; ++stripe)
        stripes.polygon({{float(stripe) * 16, 0},
                         {float(stripe) * 16 + 8, 0},
                         {float(stripe) * 16 + 16, 16},
                         {float(stripe) * 16 + 8, 16}},
                        Color::hex(0x1c1c1c));
    kerb->setBaseMap(toTexture(stripes));
    const Vec3 bay{kCorners[kTrapCorner].x, 0, kCorners[kTrapCorner].y};
    addBox("Meio-fio do fundo", bay + Vec3(-4, 0.17f, 2), {0.5f, 0.34f, 13}, kerb, trap.get());
    addBox("Meio-fio do lado", bay + Vec3(-1.5f, 0.17f, -4.3f), {5.5f, 0.34f, 0.5f}, kerb, trap.get());

    addGantry({-30, 0, -32}, nullptr);
    const auto pole = Material::lit("Poste de luz", Color::hex(0x8d9196), 0.45f, 0.7f);
    const auto lamp = Material::lit("Refletor", Color::hex(0xfff6d8), 0.8f);
    lamp->setEmission(Color::hex(0xfff1c4) * 0.6f);
    for (const Vec2 at : {Vec2(-98, -52), Vec2(86, -52), Vec2(86, 56), Vec2(-98, 56), Vec2(-6, -56), Vec2(-6, 60)})
        addFloodlight({at.x, 0, at.y}, pole, lamp, lot.get());

    const Ref<SceneObject> car =
        clone(Resources::loadTemplate(kDravoCar), Vec3(-40, 0.65f, -32), Quat::euler(0, 90, 0));
    if (car) {
        if (const Ref<WaypointProgressTracker> tracker = car->get<WaypointProgressTracker>())
            tracker->circuit = circuit;
        if (const Ref<ReverseWhenStuck> reverse = car->get<ReverseWhenStuck>()) {
            // The kit's defaults never reverse; this scene backs out after 3 s below a walking pace.
            reverse->minVelocityToReverse = 1.2f;
            reverse->reverseStartTime = 3;
            reverse->reverseTime = 2.4f;
        }
        if (const Ref<AiCarContrtoller> controller = car->get<AiCarContrtoller>()) controller->SkidEnable = 3.2f;
    }

    const Ref<Camera> camera = SceneObject::create("Camera do Kit Car")->add<Camera>();
    camera->object()->setTag(Camera::kMainTag);
    camera->fieldOfView = 55;
    camera->transform()->setPose({-48, 3, -32}, Quat::euler(10, 90, 0));
    if (car) camera->object()->add<KitCarCamera>()->target = car->transform();
}

/// Once the scene has gone, so has the car it loaded.
void releaseKitCar(Scene scene) {
    // The scene is no longer valid when this is raised, but keeps its name.
    if (scene.name() != kitScene::kCar) return;
    Resources::onNextFrame([] {
        if (Scenes::active().name() == kitScene::kCar) return;
        Resources::releaseTemplate(kDravoCar);
    });
}

void listenForKitCar() {
    Scenes::unloaded.remove(releaseKitCar);
    Scenes::unloaded.add(releaseKitCar);
}

} // namespace

void installKitCar() {
    defineDravoCar();
    Scenes::define(kitScene::kCar, SceneRecipe::Build(buildKitCar));
    Startup::add(StartupStage::Earliest, listenForKitCar);
}

} // namespace content
