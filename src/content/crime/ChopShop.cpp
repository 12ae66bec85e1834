// Nothing in this file is translated: it names objects.

#include "content/crime/ChopShop.h"

#include "content/bikes/BikeDimensions.h"
#include "content/bikes/BikeModels.h"
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/crime/desmanche/MaquinaDoMacarico.h"
#include "game/crime/desmanche/ModeloDoMacarico.h"

#include <map>

namespace content {
namespace {

using KelsaXJ6::DesmancheDaXJ6;
using namespace finish;

/// The town's chop-shop bench, as the mission's places give it: the bike stands here, and the pile is laid out from it.
constexpr Vec3 kBench{551.46f, 23.03f, 569.55f};
constexpr float kBenchHeading = 90;
constexpr std::string_view kPiles = "XJ6/Desmanche/";

/// The stolen bikes that have a pile: the three the mission steals, and the one the seller sells.
constexpr std::array<std::string_view, 4> kStolen{"Roubada_XRE", "Roubada_Tiger", "Roubada_R1250", "XJ6Roubada"};

/// Where each part comes to rest beside the bench, in the bench's frame (x to its right, z ahead): the centre of its
/// box on the floor, the turn it lies at, and the part whose top it rests on (-1 for the floor).
struct Resting {
    Vec2 at;
    Vec3 euler;
    int on;
};
constexpr std::array<Resting, DesmancheDaXJ6::k_Grupos> kPile{{
    {{-1.95f, 1.45f}, {0, 20, 90}, -1},  // the front wheel, flat
    {{-2.0f, 1.4f}, {0, 62, 90}, 0},     // the rear wheel on it
    {{-1.35f, 2.25f}, {0, 205, 0}, -1},  // the headlamp and its fairing, standing
    {{-1.95f, 1.5f}, {90, 60, 0}, 1},    // the handlebar laid across the wheels
    {{-2.75f, 1.05f}, {0, 150, 0}, -1},  // the tank
    {{-2.65f, 0.05f}, {0, 12, 90}, -1},  // the fork, laid down
    {{-1.85f, -0.55f}, {0, 172, 0}, -1}, // the exhaust
    {{-2.45f, -1.45f}, {0, 0, -90}, -1}, // the frame on its side
}};

Ref<SceneObject> point(const std::string& name, const SceneEntity* parent, Vec3 where) {
    const Ref<SceneObject> p = SceneObject::create(name, parent);
    p->transform()->setLocalPosition(where);
    return p;
}

float lowest(const MeshBuilder& mesh, Quat turn) {
    float low = std::numeric_limits<float>::max();
    for (const Vertex& v : mesh.vertices) low = std::min(low, (turn * v.position).y);
    return mesh.vertices.empty() ? 0 : low;
}

Bounds turnedBounds(const MeshBuilder& mesh, Quat turn) {
    if (mesh.vertices.empty()) return {};
    Vec3 low = turn * mesh.vertices.front().position, high = low;
    for (const Vertex& v : mesh.vertices) {
        const Vec3 p = turn * v.position;
        low = minEach(low, p);
        high = maxEach(high, p);
    }
    return Bounds::fromMinMax(low, high);
}

} // namespace

int pileGroupOf(std::string_view node, int parentGroup) {
    using namespace bikeNode;
    static const std::map<std::string_view, int> kGroups{{kFrontWheelParent, 0},
                                                         {kFrontWheel, 0},
                                                         {kRearWheelParent, 1},
                                                         {kRearWheel, 1},
                                                         {kFront, 2},
                                                         {kHandlebar, 3},
                                                         {kTank, 4},
                                                         {kSteeringParent, 5},
                                                         {kSteering, 5},
                                                         {kForkLegs, 5},
                                                         {kFrontFender, 5},
                                                         {kExhaust, 6},
                                                         {kBody, 7}};
    // The workshop's accessories stand hidden until fitted, and a stolen bike comes with none.
    if (node.starts_with("Acessorio (oficina) ") || parentGroup == -1) return -1;
    if (const auto found = kGroups.find(node); found != kGroups.end()) return found->second;
    return parentGroup;
}

Ref<SceneObject> buildPartsPile(std::string_view stolenId) {
    const std::string base = KelsaXJ6::RegistroDaXJ6::Base(stolenId);
    const VehicleModel bike = modelBike(bikeDimensions(base));
    const VehicleMaterials materials = vehicleMaterials(bike);

    std::array<MeshBuilder, DesmancheDaXJ6::k_Grupos> meshes;
    std::map<std::string_view, int> groupOf{{"", 7}};
    for (const VehiclePart& part : bike.parts()) {
        const int group = part.spare ? -1 : pileGroupOf(part.name, groupOf.at(part.parent));
        groupOf.emplace(part.name, group);
        if (group >= 0 && !part.mesh.empty()) meshes[size_t(group)].add(part.mesh);
    }

    const Ref<SceneObject> root = SceneObject::create("Desmanche " + std::string(stolenId));
    const Ref<DesmancheDaXJ6> pile = root->add<DesmancheDaXJ6>();
    pile->Modelo = std::string(stolenId);
    pile->m_Ponto = kBench;
    pile->m_Rumo = kBenchHeading;
    pile->m_PilhaPreparada = true;
    std::array<float, DesmancheDaXJ6::k_Grupos> tops{};
    for (int g = 0; g < DesmancheDaXJ6::k_Grupos; ++g) {
        const size_t i = size_t(g);
        MeshBuilder& mesh = meshes[i];
        const Vec3 pivot = mesh.empty() ? Vec3(0, 0.5f, 0) : mesh.bounds().center;
        mesh.move(-pivot);
        const Ref<SceneObject> group = SceneObject::create(
            std::string(DesmancheDaXJ6::Objetos.size() > i ? DesmancheDaXJ6::Objetos[i] : "Quadro"), root.get());
        group->transform()->setLocalPosition(pivot);
        pile->m_Grupos[i] = group->transform();
        pile->m_Local[i] = pivot;
        pile->m_LocalGiro[i] = Quat::identity();

        const Resting& rest = kPile[i];
        const Quat turn = Quat::euler(rest.euler);
        const Bounds lying = turnedBounds(mesh, turn);
        const float floor = rest.on < 0 ? 0 : tops[size_t(rest.on)];
        const Vec3 centre{rest.at.x, floor - lowest(mesh, turn), rest.at.y};
        pile->m_PilhaLocal[i] = centre - Vec3(lying.center.x, 0, lying.center.z);
        pile->m_PilhaGiro[i] = turn;
        tops[i] = floor + lying.size().y;
        if (!mesh.empty()) drawVehicleMesh(*group, std::move(mesh), materials);
    }
    return root;
}

namespace {

using KelsaXJ6::ModeloDoMacarico;

constexpr Finish kBrass{0xc99a40, 0.85f, 0.62f};
constexpr Finish kCopper{0xc0693a, 0.85f, 0.55f};
constexpr Finish kTube{0xb7bcc2, 0.8f, 0.6f};
constexpr Finish kGrip{0x1b1c1f, 0.f, 0.3f};
constexpr Finish kRedKnob{0xc8281e, 0.f, 0.5f};
constexpr Finish kBlueKnob{0x1f4fc0, 0.f, 0.5f};
constexpr Finish kOxygen{0x1f6a3a, 0.15f, 0.55f};
constexpr Finish kAcetylene{0x6e1a22, 0.15f, 0.55f};
constexpr Finish kCartPaint{0x2a2d33, 0.4f, 0.4f};
constexpr Finish kGaugeFace{0xeef0ea, 0.f, 0.8f};
constexpr Finish kChain{0x8a8d92, 0.9f, 0.5f};
constexpr Finish kTyre{0x1a1a1c, 0.f, 0.2f};

MeshBuilder rod(Vec3 from, Vec3 to, float radius, int sides = 12) {
    return cylinder(from, to, radius, sides);
}

MeshBuilder block(Vec3 centre, Vec3 size, float bevel) {
    MeshBuilder m = box(size, bevel, 1);
    m.move(centre);
    return m;
}

struct Trim {
    MeshBuilder mesh;
    void add(MeshBuilder shape, const Finish& f) { mesh.add(finished(std::move(shape), f)); }
};

/// A model root whose mesh is drawn in one trim material; the game puts its own in its place by name.
Ref<SceneObject> trimModel(const std::string& name, MeshBuilder mesh, const std::string& materialName) {
    const Ref<SceneObject> root = SceneObject::create(name);
    const Ref<SceneObject> body = SceneObject::create(name + " (malha)", root.get());
    dropEmptySlots(mesh);
    MeshRenderer::addTo(*body, toMesh(mesh, name), {trimMaterial(materialName)});
    return root;
}

/// The flame: a blue-white cone that shines by itself.
Asset<Material> flameMaterial() {
    Asset<Material> m = Material::unlit("Chama", Color(0.55f, 0.75f, 1, 0.8f));
    m->makeTransparent();
    m->setFloat("_Hot", 1);
    return m;
}

/// The cutting torch, in its own frame: the grip at the origin along z, the valves and the hose nipple behind, the
/// tubes ahead to the head, which bends down to the copper nozzle.
Ref<SceneObject> buildTorch() {
    Trim t;
    t.add(
        rod({0, 0, -ModeloDoMacarico::MeioCabo}, {0, 0, ModeloDoMacarico::MeioCabo}, ModeloDoMacarico::RaioDoCabo, 16),
        kGrip);
    for (int i = 0; i < 6; ++i)
        t.add(rod({0, 0, -0.085f + i * 0.032f}, {0, 0, -0.078f + i * 0.032f}, 0.0148f, 16), kGrip);
    t.add(rod({0, 0, -0.1f}, {0, 0, -0.15f}, 0.016f, 14), kBrass);
    t.add(rod({0.016f, 0, -0.13f}, {0.034f, 0, -0.13f}, 0.006f), kBrass);
    t.add(rod({0.034f, 0, -0.13f}, {0.044f, 0, -0.13f}, 0.013f, 10), kBlueKnob);
    t.add(rod({-0.016f, 0, -0.13f}, {-0.034f, 0, -0.13f}, 0.006f), kBrass);
    t.add(rod({-0.034f, 0, -0.13f}, {-0.044f, 0, -0.13f}, 0.013f, 10), kRedKnob);
    t.add(rod({0, 0, -0.15f}, {0, 0, -0.19f}, 0.007f), kBrass);
    t.add(rod({0, 0, 0.1f}, {0, 0.004f, 0.12f}, 0.011f), kBrass);
    t.add(rod({0, 0.004f, 0.12f}, {0, 0.004f, 0.37f}, 0.0085f), kTube);
    t.add(rod({0, 0.026f, 0.12f}, {0, 0.026f, 0.36f}, 0.004f, 8), kTube);
    // The cutting oxygen's lever, along the top of the grip.
    t.add(block({0, 0.022f, 0.03f}, {0.012f, 0.005f, 0.12f}, 0.002f), kTube);
    t.add(rod({0, 0.026f, 0.36f}, {0, 0.004f, 0.372f}, 0.004f, 8), kTube);
    t.add(rod({0, 0.012f, 0.372f}, {0, -0.07f, 0.386f}, 0.012f, 14), kBrass);
    t.add(cone({0, -0.07f, 0.386f}, {0, -0.095f, 0.386f}, 0.008f, 0.0045f, 12), kCopper);
    const Ref<SceneObject> root = trimModel("Macarico", std::move(t.mesh), "Macarico");

    const Ref<SceneObject> flame = SceneObject::create("Chama", root.get());
    MeshBuilder f = cone({0, -0.095f, 0.386f}, {0, -0.2f, 0.392f}, 0.0055f, 0.0008f, 10);
    f.add(cone({0, -0.095f, 0.386f}, {0, -0.125f, 0.387f}, 0.0045f, 0.0015f, 10).tint(Color(0.8f, 0.9f, 1, 1)));
    MeshRenderer::addTo(*flame, toMesh(f, "Chama"), {flameMaterial()})->setShadowMode(ShadowMode::Off);

    point("Mao", root.get(), {0, 0, 0});
    point("Frente", root.get(), {0, 0, 0.3f});
    point("Bico", root.get(), {0, -0.095f, 0.386f});
    point("Mangueira", root.get(), {0, 0, -0.19f});
    return root;
}

void addCylinder(Trim& t, float x, const Finish& paint, const Finish& valve) {
    const float r = 0.11f;
    t.add(rod({x, 0.06f, -0.05f}, {x, 0.98f, -0.05f}, r, 24), paint);
    t.add(ellipsoid({r, 0.09f, r}, 24, 8).move({x, 0.98f, -0.05f}), paint);
    // The ring at the collar and the valve on top, with the regulator and its two gauges.
    t.add(rod({x, 1.04f, -0.05f}, {x, 1.08f, -0.05f}, 0.035f, 16), kChain);
    t.add(rod({x, 1.08f, -0.05f}, {x, 1.13f, -0.05f}, 0.016f), valve);
    t.add(block({x, 1.15f, -0.05f}, {0.05f, 0.04f, 0.05f}, 0.008f), kBrass);
    for (const float side : {-1.f, 1.f}) {
        const Vec3 gauge{x + side * 0.045f, 1.19f, -0.02f};
        t.add(rod(gauge - Vec3(0, 0, 0.012f), gauge + Vec3(0, 0, 0.012f), 0.028f, 18), kChain);
        t.add(rod(gauge + Vec3(0, 0, 0.012f), gauge + Vec3(0, 0, 0.014f), 0.024f, 18), kGaugeFace);
    }
    t.add(rod({x, 1.15f, 0}, {x, 1.15f, 0.05f}, 0.008f), kBrass);
}

/// A welder's trolley against the wall: the green oxygen and maroon acetylene bottles chained to it, their
/// regulators on top where the hose leaves, two wheels behind, the handle up the back and a hook in front for the
/// torch.
Ref<SceneObject> buildTorchMachine() {
    Trim t;
    t.add(block({0, 0.03f, -0.04f}, {0.66f, 0.05f, 0.37f}, 0.008f), kCartPaint);
    for (const float x : {-0.32f, 0.32f}) {
        t.add(rod({x, 0.05f, -0.21f}, {x, 1.22f, -0.21f}, 0.014f), kCartPaint);
        t.add(rod({x, 0.05f, 0.13f}, {x, 0.45f, 0.13f}, 0.012f), kCartPaint);
        t.add(rod({x, 0.45f, 0.13f}, {x, 0.8f, -0.21f}, 0.012f), kCartPaint);
        t.add(rod({x * 1.06f, 0.09f, -0.2f}, {x * 1.18f, 0.09f, -0.2f}, 0.09f, 20), kTyre);
        t.add(rod({x * 1.17f, 0.09f, -0.2f}, {x * 1.2f, 0.09f, -0.2f}, 0.035f, 12), kChain);
    }
    t.add(rod({-0.32f, 1.22f, -0.21f}, {0.32f, 1.22f, -0.21f}, 0.016f), kCartPaint);
    t.add(rod({-0.32f, 0.8f, -0.21f}, {0.32f, 0.8f, -0.21f}, 0.012f), kCartPaint);
    addCylinder(t, 0.165f, kOxygen, kChain);
    addCylinder(t, -0.165f, kAcetylene, kChain);
    // The chain across both bottles.
    for (int i = 0; i < 14; ++i) {
        const float x = -0.3f + i * 0.046f;
        t.add(rod({x, 0.78f, 0.07f}, {x + 0.03f, 0.78f, 0.07f}, 0.005f, 6), kChain);
    }
    // The torch's hook, bent up at its end.
    t.add(rod({0, 0.98f, 0.04f}, {0, 0.98f, 0.17f}, 0.006f, 8), kChain);
    t.add(rod({0, 0.98f, 0.17f}, {0, 1.02f, 0.18f}, 0.006f, 8), kChain);
    const Ref<SceneObject> root = trimModel("MaquinaDoMacarico", std::move(t.mesh), "Maquina");
    const Vec3 hook{0, 0.99f, 0.17f};
    point("Base", root.get(), {0, 0, 0});
    point("Frente", root.get(), {0, 0, 0.3f});
    point("Saida", root.get(), {0.165f, 1.15f, 0.05f});
    point("Gancho", root.get(), hook);
    // The torch hangs by its grip, nozzle down and pointing away from the bottles.
    point("GanchoFrente", root.get(), hook + Vec3(0, -0.1f, 0));
    point("GanchoCima", root.get(), hook + Vec3(0, 0, -0.1f));
    return root;
}

/// The hose's rubber: red, with a fine rib every 2.5 cm and a white line printed along it.
Asset<Texture> hoseTexture() {
    constexpr int kAround = 32, kAlong = 64;
    Image image(kAround, kAlong);
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAround; ++x) {
            const float rib = 0.5f + 0.5f * std::cos(float(y) / kAlong * 20 * 2 * math::kPi);
            Color c(0.42f + 0.08f * rib, 0.06f + 0.02f * rib, 0.05f + 0.02f * rib, 1);
            if (x >= 15 && x <= 16 && y % 16 >= 3) c = Color(0.85f, 0.85f, 0.82f, 1);
            image.at(x, y) = Color32(c);
        }
    TextureOptions options;
    options.wrap = TextureWrap::Repeat;
    return Texture::create(std::move(image), options);
}

/// A cutting spark: a white-hot drop at the head trailing a thin orange tail, premultiplied.
Asset<Texture> torchSpark() {
    Painter spark(32, 8, Color::white().withAlpha(0));
    spark.shade([](Vec2 uv, Color) {
        const float across = std::abs(uv.y * 2 - 1);
        const float width = 0.25f + 0.75f * uv.x * uv.x;
        const float cover = math::clamp01((width - across) / 0.2f) * math::clamp01(uv.x * 1.6f);
        return Color(cover, cover, cover, cover);
    });
    return toTexture(spark);
}

} // namespace

Ref<SceneObject> buildTorchSparks() {
    const Ref<SceneObject> object = SceneObject::create("Faiscas do macarico");
    ParticleSystem& sparks = *object->add<ParticleSystem>();
    Asset<Material> material = Material::particle("faiscas_do_macarico", BlendMode::Premultiplied);
    material->setBaseMap(torchSpark());
    material->setBaseColor({2.6f, 2.3f, 1.5f, 1});
    material->setFloat("_Hot", 1);
    sparks.setMaterial(material);
    sparks.playsOnEnable = false;
    sparks.worldSpace = true;
    sparks.emitting = false;
    sparks.maxParticles = 120;
    sparks.shape = {.kind = EmitterKind::Hemisphere, .radius = 0.01f};
    sparks.lifetime = {0.15f, 0.45f};
    sparks.speed = {1.5f, 4};
    sparks.size = {0.004f, 0.009f};
    sparks.gravity = 1;
    sparks.drag = 1.5f;
    sparks.facing = ParticleFacing::Stretched;
    sparks.lengthScale = 1.2f;
    sparks.velocityScale = 0.018f;
    // White-hot as they leave the cut, yellow, then orange as they cool.
    sparks.color = {Color(1, 0.97f, 0.8f, 1), Color(1, 0.88f, 0.5f, 1)};
    sparks.colorOverLife = Gradient{
        .colors = {{Color(1, 1, 0.92f, 1), 0}, {Color(1, 0.82f, 0.3f, 1), 0.45f}, {Color(1, 0.5f, 0.1f, 1), 1}},
        .alphas = {{1, 0}, {1, 0.6f}, {0, 1}}};
    return object;
}

Ref<SceneObject> buildWorkLamp() {
    const Ref<SceneObject> object = SceneObject::create("Luz do macarico");
    const Ref<Light> light = object->add<Light>();
    light->type = LightType::Point;
    // The cut's glow: white-blue from the flame, warmed by the molten steel.
    light->color = Color(1, 0.78f, 0.55f, 1);
    light->intensity = 0;
    light->range = 4.5f;
    // Off until a cut lights it.
    light->setEnabled(false);
    return object;
}

void installChopShop() {
    for (const std::string_view id : kStolen)
        Resources::defineTemplate(std::string(kPiles) + std::string(id), [id] { return buildPartsPile(id); });
    Resources::defineTemplate(std::string(ModeloDoMacarico::k_Modelo), buildTorch);
    Resources::defineTemplate(std::string(KelsaXJ6::MaquinaDoMacarico::k_Modelo), buildTorchMachine);
    Resources::defineTemplate("Macarico/Faiscas", buildTorchSparks);
    Resources::defineTemplate("Macarico/Luz", buildWorkLamp);
    const std::string torch(ModeloDoMacarico::k_Materiais), machine(KelsaXJ6::MaquinaDoMacarico::k_Materiais);
    Resources::define<Material>(torch + "Macarico", [] { return trimMaterial("Macarico"); });
    Resources::define<Material>(torch + "Chama", flameMaterial);
    Resources::define<Material>(torch + "Ponto", [] {
        Asset<Material> m = Material::unlit("Ponto", Color(0.43f, 0.96f, 0.73f, 1));
        m->setFloat("_Hot", 1);
        return m;
    });
    Resources::define<Material>(machine + "Maquina", [] { return trimMaterial("Maquina"); });
    Resources::define<Material>(machine + "Mangueira", [] {
        Asset<Material> m = Material::lit("Mangueira do macarico", Color::white(), 0.35f);
        m->setBaseMap(hoseTexture());
        return m;
    });
}

} // namespace content
