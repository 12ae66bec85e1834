#include "content/traffic/TrafficCar.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarTemplates.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Jobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/boot/sound/Som.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_Settings.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"
#include "game/vehicles/traffic/look/CarroDeTrafego.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"

namespace content {
namespace {

using Car = Qzt_CarController;
using VehicleType = Qzt_VehicleTypes::VehicleType;

/// The car's sensors look out from the height of its origin: over kerbs, and under nothing that it could hit.
constexpr float kOriginHeight = 0.55f;
constexpr float kLowestCollider = 0.28f;
// For each kilogram of the car.
constexpr float kSpring = 24, kDamper = 2.6f, kEngineTorque = 0.125f;
constexpr float kBraking = 8; ///< m/s².
constexpr float kCrashSpeed = 9;
constexpr float kGlowRadius = 0.2f;
constexpr float kGlowDistance = 90;
/// The stand-in that the sound system replaces with an engine that suits the vehicle.
constexpr const char* kGenericEngine = "Trafego/Engine_Idle";

VehicleType typeOf(std::string_view id) {
    if (id == "Microonibus") return VehicleType::Bus;
    if (id == "Furgao") return VehicleType::Van;
    if (id == "Taxi") return VehicleType::Taxi;
    return id == "Sedan" ? VehicleType::Sedan : VehicleType::Light;
}

Asset<SoundClip> libraryClip(std::string_view key) {
    float volume = 1;
    return KelsaSom::Som::Clipe(key, volume);
}

Asset<SoundClip> makeGenericEngine() {
    const Asset<SoundClip> idle = libraryClip("trafego.motor.marcha.lenta");
    if (!idle) return nullptr;
    const std::span<const float> samples = idle->samples();
    return SoundClip::fromSamples("Engine_Idle", {samples.begin(), samples.end()}, idle->channels(),
                                  idle->sampleRate());
}

void addColliders(const CarDimensions& size, SceneObject& root) {
    for (const Bounds& part : {size.lowerBox(), size.cabinBox()}) {
        const Bounds box = Bounds::fromMinMax(part.min().withY(math::max(part.min().y, kLowestCollider)), part.max());
        const Ref<BoxCollider> collider = root.add<BoxCollider>();
        collider->setCenter(box.center - Vec3::up() * kOriginHeight);
        collider->setSize(box.size());
    }
}

void addWheels(const CarDimensions& size, const Transform& model, Car& car) {
    const Ref<SceneObject> group = SceneObject::create("Wheel Colliders", &car);
    for (int index = 0; index < 4; ++index) {
        const Ref<Transform> wheelModel = model.findDeep(carNode::kWheels[index]);
        const Ref<WheelCollider> wheel = SceneObject::create(wheelModel->name(), group)->add<WheelCollider>();
        // Resting half way, a wheel can rise the model's bump and no more.
        wheel->transform()->setPosition(wheelModel->position() + Vec3::up() * size.bump);
        wheel->setRadius(size.wheelRadius);
        wheel->setTravel(2 * size.bump);
        wheel->setSuspension({.spring = kSpring * size.massKg, .damper = kDamper * size.massKg});
        wheel->setForceHeight(size.wheelRadius);
        const bool front = index < 2;
        car.wheels.push_back({wheelModel, wheel, /*isTraction*/ front, /*isSteering*/ front, /*isBraking*/ true});
    }
}

void tune(const CarDimensions& size, Car& car) {
    car.vehicleType = typeOf(size.id);
    car.bounds = {size.frontZ, size.rearZ, -size.halfWidth, size.halfWidth, size.roof - kOriginHeight, -kOriginHeight};
    car.spawnPositionOffset = {};
    car.engineTorque = kEngineTorque * size.massKg;
    car.maximumSpeed = 110;
    car.gearShiftUpRPM = 3200;
    car.gearShiftDownRPM = 1300;
    car.brakeTorque = kBraking * size.massKg * size.wheelRadius / 4;
    car.raycastDistance = 4.5f;
    car.raycastDistanceRate = 12;
    car.raycastLayermask = kStopsTraffic;
    car.canCrash = car.checkUpsideDown = true;
    car.crashImpact = kCrashSpeed;
    car.engineSoundOn = car.engineSoundOff = Resources::load<SoundClip>(kGenericEngine);
    car.horn = libraryClip("carro.buzina");
    car.SetUpTemplate(size.massKg);
    car.COM->setLocalPosition({0, size.wheelRadius + 0.05f - kOriginHeight, (size.frontAxleZ + size.rearAxleZ) / 2});
}

/// A lamp's marker, mirrored to the right if need be.
Vec3 rightHand(const Transform& model, std::string_view marker) {
    const Vec3 place = model.findDeep(marker)->position();
    return place.withX(math::abs(place.x));
}

/// Glows on the lenses, which show by day too. Their light source is never drawn: it only carries the brightness.
void addLamp(Car& car, Car::LightType type, Color color, std::initializer_list<Vec3> places) {
    MeshData quads;
    for (const Vec3 place : places) {
        for (const uint32_t corner : {0, 2, 1, 1, 2, 3})
            quads.triangles().push_back(uint32_t(quads.positions.size()) + corner);
        const float face = place.z > 0 ? car.bounds.front + 0.03f : car.bounds.rear - 0.03f;
        for (const Vec2 uv : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            quads.positions.push_back(place.withZ(face) + Vec3(uv * kGlowRadius));
            quads.uvs.push_back(uv);
        }
    }
    const Ref<SceneObject> lamp = SceneObject::create("Brilho", &car);
    const Ref<MeshRenderer> glow = MeshRenderer::addTo(*lamp, Mesh::create("Brilho", std::move(quads)),
                                                       {Material::create(Shader::require("Brilhos"), "Brilho")});
    glow->material()->setFloat("_LampadaDoVeiculo", 1);
    glow->material()->setColor("_Cor", Color::clear());
    glow->setShadowMode(ShadowMode::Off);
    glow->setDrawDistance(kGlowDistance);

    const Ref<Light> light = lamp->add<Light>();
    light->color = color;
    light->intensity = 0;
    light->setEnabled(false);
    car.lights.push_back(
        {.light = light, .lightType = type, .intensity = 2, .meshRenderer = glow, .shaderKeyword = "_Cor"});
}

void addSignals(const Transform& model, Car& car) {
    constexpr Color kAmber{1, 0.55f, 0.05f};
    constexpr Vec3 kMirror{-1, 1, 1};
    const Vec3 front = rightHand(model, "seta_frente"), rear = rightHand(model, "seta_tras"),
               tail = rightHand(model, "taillights");
    addLamp(car, Car::LightType::Indicator_R, kAmber, {front, rear});
    addLamp(car, Car::LightType::Indicator_L, kAmber, {front * kMirror, rear * kMirror});
    addLamp(car, Car::LightType::Brake, {1, 0.08f, 0.04f}, {tail, tail * kMirror});
}

/// Puts the night lamps on the model's own lenses, where measuring its box would only come close.
void addNightLamps(const Transform& model, Car& car) {
    const auto lamps = car.add<KelsaVeiculos::LuzesDoTrafego>();
    lamps->m_RendererGravado = KelsaVeiculos::LuzesDoTrafego::CriarRenderer(car);
    lamps->m_FrenteGravada = Vec4(rightHand(model, "headlights"), 0);
    lamps->m_TrasGravada = Vec4(rightHand(model, "taillights"), 0);
    lamps->m_SetaGravada = Vec4(rightHand(model, "seta_frente"), 0);
}

int trianglesOf(const LodLevel& level) {
    int triangles = 0;
    for (const Ref<Renderer>& renderer : level.renderers) triangles += renderer->mesh()->triangleCount();
    return triangles;
}

void addLook(const CarDimensions& size, const Transform& model, Car& car) {
    const auto look = car.add<KelsaVeiculos::AparenciaDoTrafego>();
    look->Pintar = car.vehicleType != VehicleType::Taxi && car.vehicleType != VehicleType::Bus; // They wear liveries.
    look->m_SlotsGravados = look->ProcurarSlots();

    const std::vector<LodLevel>& levels = model.get<LodGroup>()->levels();
    const auto marker = car.add<KelsaVeiculos::CarroDeTrafego>();
    marker->Modelo = size.id;
    marker->TrianguloAntes = marker->TrianguloDaSombra = trianglesOf(levels.front());
    marker->TrianguloDepois = trianglesOf(levels.back());
    marker->ColisaoAcimaDoChaoGravada = true;
    // The minibus keeps its own wheels; the others may wear the workshop's when that service is on.
    marker->ManterRodasOriginais = car.vehicleType == VehicleType::Bus;
}

} // namespace

/// Once built and measured, the model waits for its first draw packed, as the town's pieces do: a fifth of its
/// arrays' room. Few of the models come near in a ride, and the rest would hold them whole.
void packUntilDrawn(const SceneObject& model) {
    std::vector<Asset<Mesh>> meshes;
    for (const Ref<MeshRenderer>& part : model.getAllInChildren<MeshRenderer>(Inactive::Include))
        if (const Asset<Mesh> mesh = part->mesh(); mesh && mesh->releasesVerticesAfterUpload())
            if (std::ranges::find(meshes, mesh) == meshes.end()) meshes.push_back(mesh);
    Jobs::parallelFor(int(meshes.size()), [&](int i) { meshes[size_t(i)]->releaseVerticesOnUpload(); });
}

void installTrafficCarAssets() {
    Resources::define<SoundClip>(kGenericEngine, makeGenericEngine);
}

Ref<SceneObject> buildTrafficCar(const CarDimensions& size, const VehicleModel* made) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    const Ref<Transform> model =
        (made ? buildCarModel(size, *made, root.get()) : buildCarModel(size, root.get()))->transform();
    model->setLocalPosition(Vec3::down() * kOriginHeight);
    // Where the quality level asks for light casters, the far mesh casts for the parts: its few hundred triangles in
    // place of their thousands, the same outline in the shadow map's texels.
    const Ref<LodGroup> levels = model->object()->get<LodGroup>();
    levels->setShadowLevel(int(levels->levels().size()) - 1);
    // Traffic neither dents nor is scanned for its vertices, as the player's cars and bikes are: once drawn, only
    // the chip needs the model.
    for (const Ref<MeshRenderer>& part : model->object()->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (const Asset<Mesh> mesh = part->mesh()) mesh->releaseVerticesAfterUpload();

    const Ref<Car> car = root->add<Car>();
    tune(size, *car);
    addColliders(size, *root);
    addWheels(size, *model, *car);
    addSignals(*model, *car);
    addNightLamps(*model, *car);
    addLook(size, *model, *car);

    const Asset<Qzt_Settings> settings = Qzt_Settings::Instance();
    const int layer = Layers::find(settings->trafficVehiclesLayer);
    root->setLayer(layer);
    if (settings->layerChildren) root->setLayerRecursively(layer);
    // On this layer the wheels do not climb over people and bikes.
    root->transform()->find("Wheel Colliders")->object()->setLayerRecursively(GameLayer::kCarWheel);
    packUntilDrawn(*model->object());
    return root;
}

} // namespace content
