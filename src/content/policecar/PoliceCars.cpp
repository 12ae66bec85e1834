/*
 * Builds the police cars and their siren as named resources. The chase car, crewed or empty, gets
 * a body, wheels, a controller, a driver and a brain; the patrol car is a traffic car in police
 * livery; the shooter car is a clone of the chase car with a gun and impact effects added. Car
 * bodies can be modelled ahead and stored by template path, and a recipe that finds none waiting
 * models its own. The patrol and shooter cars both look up the chase car's template, one to share
 * its meshes and the other to copy it.
 */
#include "content/policecar/PoliceCars.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/driving/CarEffects.h"
#include "content/physics/GameLayers.h"
#include "content/policecar/PoliceInterior.h"
#include "content/policecar/PoliceLiveries.h"
#include "content/traffic/TrafficCar.h"
#include "content/vehicles/Bodywork.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/boot/sound/Som.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/KqoImpactParticles.h"
#include "game/police/cars/KqoPoliceAIController.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/cars/ProjetilDaViatura.h"
#include "game/police/cars/VehicleAI.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"

#include <cmath>
#include <map>
#include <mutex>

namespace content {
namespace {

using KqoTPS::VehicleSystem::CarController;
using KqoTPS::VehicleSystem::WheelAxle;

// For each kilogram of the car, as the traffic's.
constexpr float kSpring = 26, kDamper = 2.8f;
/// N·m a wheel: four of them hold the five-star 245 km/h against the drag.
constexpr float kTorque = 720;
// Given to the body as linear damping, so the loss grows with speed: at 245 km/h, about 68 m/s, it
// is roughly 68 * 0.036 = 2.45 m/s each second. Change this and kTorque no longer fits the top
// speed.
constexpr float kDrag = 0.036f;

/// Police cars modelled on a worker before their templates are built; each recipe takes one.
struct ModelledAhead {
    // Held whenever models is touched, because a worker may be storing one car while a recipe
    // takes another.
    std::mutex mutex;
    // Keyed by template path, so the crewed and the empty chase car, whose models differ, are kept
    // apart.
    std::map<std::string, VehicleModel, std::less<>> models;
};

// A local static, so the store is made on first use and both modelAhead and takeModel reach the
// same one.
ModelledAhead& modelledAhead() {
    static ModelledAhead ahead;
    return ahead;
}

/// The police car's model, its paint laid on the livery's picture.
VehicleModel modelPoliceCar(bool crew = true) {
    VehicleModel model = modelCar(policeCar(), crew);
    layLiveryMould(model);
    return model;
}

void modelAhead(std::string_view path, bool crew = true) {
    // Modelling is the slow part and happens before the lock, so a recipe asking for a model
    // meanwhile waits for no more than the insert.
    VehicleModel model = modelPoliceCar(crew);
    const std::scoped_lock lock(modelledAhead().mutex);
    // A model already waiting under this path is replaced, so preparing twice leaves a single one
    // to take.
    modelledAhead().models.insert_or_assign(std::string(path), std::move(model));
}

/// The same model either way: modelling is a function of the car's dimensions alone.
VehicleModel takeModel(std::string_view path, bool crew = true) {
    {
        // The lock ends with this block. The modelling after it runs unlocked and doesn't hold up
        // a worker that wants to store its result.
        const std::scoped_lock lock(modelledAhead().mutex);
        // extract takes the entry out of the map, so a prepared model serves one build and a
        // second build of the same path models afresh. When the path is absent the node is empty
        // and tests false.
        if (auto found = modelledAhead().models.extract(std::string(path))) return std::move(found.mapped());
    }
    return modelPoliceCar(crew);
}

/// A two-tone wail that rises and falls every four seconds, and loops without a seam.
Asset<SoundClip> makeSiren() {
    constexpr int kRate = 22050;
    constexpr float kPeriod = 4;
    // 22050 * 4 = 88200 frames, one whole period; a length that cut the period short would break
    // the loop.
    const int frames = int(kRate * kPeriod);
    std::vector<float> samples(static_cast<size_t>(frames));
    // Cycles are summed frame by frame because the pitch keeps changing, so frequency times time
    // would give the wrong phase. The sum climbs into the thousands, where a float's steps are
    // about 0.0002 of a cycle and their errors would pile up.
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        // At t = 0 the cosine is 1 and the pitch is 1000 - 420 = 580 Hz; at t = 2 s it is -1 and
        // the pitch peaks at 1420 Hz.
        const float t = float(i) / kRate;
        // 4000 whole cycles a period, so the loop joins up.
        const float frequency = 1000 - 420 * std::cos(math::kTau * t / kPeriod);
        phase += double(frequency) / kRate;
        // Only the fraction of the cycle count matters to a sine. Dropping the whole cycles in
        // double keeps the float angle within one turn, where it is still precise.
        const float x = float(math::kTau * (phase - std::floor(phase)));
        // The overtones are whole multiples of x, so they too come back to their start wherever
        // the base tone does, and the loop stays smooth.
        const float tone = std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 6 + 0.35f * std::sin(2 * x);
        // tanh rounds off the peaks and stays between -1 and 1, so a sample can't pass 0.42
        // however the overtones add up.
        samples[size_t(i)] = 0.42f * std::tanh(1.4f * tone);
    }
    return SoundClip::fromSamples("Sirene", std::move(samples), 1, kRate);
}

// The lower body and the cabin get a box each, both placed on the root beside its rigid body, so
// the car collides as one piece without testing its detailed mesh.
void addColliders(const CarDimensions& size, SceneObject& root) {
    for (const Bounds& part : {size.lowerBox(), size.cabinBox()}) {
        const Ref<BoxCollider> collider = root.add<BoxCollider>();
        collider->setCenter(part.center);
        collider->setSize(part.size());
    }
}

// Call this once the model stands under the root: each collider is placed from where its wheel
// mesh is now. The returned axles hold both the collider and the mesh of each wheel.
std::vector<WheelAxle> addWheels(const CarDimensions& size, const Transform& model, SceneObject& root) {
    const Ref<SceneObject> group = SceneObject::create("Wheel Colliders", &root);
    // The order counts: the first axle is given the 35 degrees of steering and the second the
    // reduced brake influence.
    std::vector<WheelAxle> axles{{.MaxSteerAngle = 35}, {.BrakeInfluence = 0.7f}};
    for (int index = 0; index < 4; ++index) {
        // The model must hold all four wheel nodes, since each one is used straight away.
        const Ref<Transform> mesh = model.findDeep(carNode::kWheels[index]);
        const Ref<WheelCollider> wheel = SceneObject::create(mesh->name(), group)->add<WheelCollider>();
        // Resting half way, a wheel rises the model's bump and no more.
        wheel->transform()->setPosition(mesh->position() + Vec3::up() * size.bump);
        wheel->setRadius(size.wheelRadius);
        // With a bump of 0.08 the travel is 0.16 and the collider stands 0.08 above the mesh,
        // leaving as much room to drop as to rise.
        wheel->setTravel(2 * size.bump);
        // Scaled by mass so that a heavier car sits and settles alike: at 1500 kg each wheel's
        // spring is 26 * 1500 = 39000 and its damper 2.8 * 1500 = 4200.
        wheel->setSuspension({.spring = kSpring * size.massKg, .damper = kDamper * size.massKg});
        wheel->setForceHeight(size.wheelRadius * 0.6f);
        // Past its peak a tyre keeps most of its grip: the driver asks for more lock and brake than the peak in
        // every tight bend, and a car whose fronts let go or whose wheels locked ran straight on into the kerb.
        wheel->setSidewaysFriction({0.2f, 1.25f, 0.5f, 1.15f});
        wheel->setForwardFriction({0.4f, 1, 0.8f, 0.92f});
        // Half the index picks the axle and its parity the side, so wheels 0 to 3 become first
        // left, first right, second left, second right. kWheels has to keep that order, or the
        // wrong pair would steer.
        WheelAxle& axle = axles[size_t(index / 2)];
        if (index % 2 == 0) {
            axle.LeftWheelCollider = wheel;
            axle.LeftWheelMesh = mesh;
        } else {
            axle.RightWheelCollider = wheel;
            axle.RightWheelMesh = mesh;
        }
    }
    return axles;
}

// Uses the ordinary car fire and smoke at twice their rate. Both play on enable below a parent
// left inactive, so activating the returned object is all it takes to start them.
Ref<SceneObject> fireOf(SceneObject& root, Vec3 place) {
    const Ref<SceneObject> fire = SceneObject::create("Fogo", &root);
    fire->transform()->setLocalPosition(place);
    for (const Ref<SceneObject>& part : {carFire(), carSmoke()}) {
        part->transform()->setParent(fire->transform(), Keep::Local);
        ParticleSystem& system = *part->get<ParticleSystem>();
        system.playsOnEnable = true;
        system.rate *= 2;
    }
    fire->setActive(false);
    return fire;
}

// Started the same way as fireOf's object, but neither system loops, so one activation gives one
// blast.
Ref<SceneObject> explosionOf(SceneObject& root, Vec3 place) {
    const Ref<SceneObject> blast = SceneObject::create("Explosao", &root);
    blast->transform()->setLocalPosition(place);
    const Ref<SceneObject> ball = carFire();
    ball->transform()->setParent(blast->transform(), Keep::Local);
    ParticleSystem& fire = *ball->get<ParticleSystem>();
    fire.playsOnEnable = true;
    fire.looping = false;
    fire.duration = 0.2f;
    // With no steady rate the burst is the sole source of particles: 90 of flame at once, then 40
    // of smoke 0.05 s later.
    fire.rate = 0;
    fire.bursts = {{.time = 0, .count = 90}};
    fire.shape = {.kind = EmitterKind::Sphere, .radius = 0.9f};
    fire.speed = {3, 9};
    fire.size = {0.8f, 1.8f};
    fire.lifetime = {0.4f, 1.1f};
    const Ref<SceneObject> smoke = carSmoke();
    smoke->transform()->setParent(blast->transform(), Keep::Local);
    ParticleSystem& cloud = *smoke->get<ParticleSystem>();
    cloud.playsOnEnable = true;
    cloud.looping = false;
    cloud.rate = 0;
    cloud.bursts = {{.time = 0.05f, .count = 40}};
    cloud.speed = {1, 4};
    cloud.size = {1.2f, 2.4f};
    blast->setActive(false);
    return blast;
}

// Works from the inside out: the model first, then the body and boxes, the controller with its
// wheels, and last the probe and brain that point at that controller. The layers and the packing
// come at the end because they act on what has been built by then.
Ref<SceneObject> buildChaseCar(bool crew) {
    const CarDimensions& size = policeCar();
    const Ref<SceneObject> root = SceneObject::create("AI Viatura Vezudore");
    // The flag picks the path as well as the crew, so a model prepared with nobody aboard can't
    // end up in the crewed car.
    const Ref<Transform> model =
        buildCarModel(size, takeModel(crew ? kChaseCar : kEmptyChaseCar, crew), root.get())->transform();
    // Needs the finished model, whose nodes it looks up by name. writeInterior later searches this
    // car's template for the parts added here.
    addInteriorParts(*model);
    markLiveryPaint(*model->object());
    // As in traffic, nothing dents or scans the chase car's model: once drawn, only the chip needs it.
    for (const Ref<MeshRenderer>& part : model->object()->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (const Asset<Mesh> mesh = part->mesh()) mesh->releaseVerticesAfterUpload();
    const Ref<RigidBody> body = root->add<RigidBody>();
    body->setMass(size.massKg);
    body->setLinearDamping(kDrag);
    body->setAngularDamping(0.4f);
    addColliders(size, *root);

    const Ref<CarController> car = root->add<CarController>();
    car->IsOn = true;
    car->SetWheelAxles(addWheels(size, *model, *root));
    car->Engine.TorqueForce = kTorque;
    car->Engine.BrakeForce = 2600;
    car->Engine.MaxRearSpeed = 12;
    // On the midline and midway between the axles: with axles at 1.4 and -1.2, z is 0.1. A height
    // of one wheel radius plus 0.12 keeps the weight low, which makes the car less apt to roll in
    // a hard bend.
    car->Engine.CenterOfMass = {0, size.wheelRadius + 0.12f, (size.frontAxleZ + size.rearAxleZ) / 2};
    car->DrivePadSmooth.RiseRateSteer = car->DrivePadSmooth.FallRateSteer = 5;
    // Above the roof and its light bar, so that only what the car lies on fills it.
    car->OverturnCheck.CheckboxPosition = {0, size.roof + 0.4f, 0};
    car->OverturnCheck.CheckboxLayerMask = kStopsTraffic;

    const Ref<KqoTPS::AI::VehicleAI> probe = root->add<KqoTPS::AI::VehicleAI>();
    probe->FrontCheck.RayLayerMask = kStopsTraffic;
    probe->Vehicle = car;
    // The component stays on the car but switched off; the brain is handed it below all the same.
    probe->setEnabled(false);

    const Ref<ZavivuvAzuv::MotoristaDaViatura> driver = root->add<ZavivuvAzuv::MotoristaDaViatura>();
    // The speed that kTorque and kDrag are balanced for, so the three should change together.
    driver->VelocidadeMaximaKmh = 245;

    const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI> brain = root->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    brain->KqoVehicleAI = probe;
    brain->vehicle = car;
    brain->SireneClip = Resources::load<SoundClip>(kSirenClip);
    const Ref<SoundSource> siren = SceneObject::create("Sirene", root.get())->add<SoundSource>();
    siren->transform()->setLocalPosition({0, size.roof + 0.1f, 0});
    siren->setSpatialBlend(1);
    siren->setLooping(true);
    // Enabling the car must not set it wailing. The source is given no clip here either: the brain
    // receives both the clip and the source.
    siren->setPlaysOnEnable(false);
    siren->setVolume(0.9f);
    siren->setPriority(40);
    brain->ViaturaAudioSource = siren;
    // On the midline at the front axle, 0.55 above the sill; the fire and the explosion start from
    // the same spot.
    const Vec3 engineBay{0, size.sill + 0.55f, size.frontAxleZ};
    brain->PreFireParticle = fireOf(*root, engineBay);
    brain->ExplosionParticle = explosionOf(*root, engineBay);

    // The order matters: this puts the whole car on one layer, wheel colliders included, and the
    // next line moves the wheels to their own. Swapped, the wheels would end up back on the car's
    // layer.
    root->setLayerRecursively(GameLayer::kCar);
    root->transform()->find("Wheel Colliders")->object()->setLayerRecursively(GameLayer::kCarWheel);
    // The reserves of the spawner and of the stolen-bike mission wait switched off until a chase.
    packUntilDrawn(*model->object());
    return root;
}

/// Two cars modelled alike have alike meshes: `to` takes those of `from` that match its own, name and counts, so
/// that the chip holds one copy of the police car's body for the chase and the patrol cars.
void shareMeshes(const SceneObject& from, SceneObject& to) {
    // A multimap, since several parts may carry meshes of the same name and each is a candidate.
    std::multimap<std::string, Asset<Mesh>, std::less<>> theirs;
    for (const Ref<MeshRenderer>& part : from.getAllInChildren<MeshRenderer>(Inactive::Include))
        if (const Asset<Mesh> mesh = part->mesh()) theirs.emplace(mesh->name(), mesh);
    // Compares names' candidates by counts and bounds without reading vertices, which the chase
    // car may have released after upload. It therefore relies on both cars coming from the same
    // modelling code: a different shape with equal counts and bounds would pass.
    const auto alike = [](const Mesh& a, const Mesh& b) {
        if (a.vertexCount() != b.vertexCount() || a.subMeshCount() != b.subMeshCount()) return false;
        for (int sub = 0; sub < a.subMeshCount(); ++sub)
            if (a.indexCount(sub) != b.indexCount(sub)) return false;
        // Exact float equality works here because the same calculation on the same dimensions
        // gives the same bits.
        return a.bounds().center == b.bounds().center && a.bounds().extents == b.bounds().extents;
    };
    for (const Ref<MeshRenderer>& part : to.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        const Asset<Mesh> own = part->mesh();
        if (!own) continue;
        // A part whose mesh finds no match keeps its own, so a difference between the two cars
        // costs memory and not looks.
        const auto [first, last] = theirs.equal_range(own->name());
        for (auto it = first; it != last; ++it)
            if (alike(*it->second, *own)) {
                part->setMesh(it->second);
                break;
            }
    }
}

Ref<SceneObject> buildPatrolCar() {
    const VehicleModel model = takeModel(kPatrolCar);
    const Ref<SceneObject> car = buildTrafficCar(policeCar(), &model);
    // Without a chase car template the patrol car is still complete; it just holds its own copy of
    // the meshes.
    if (const Ref<SceneObject> chase = Resources::loadTemplate(kChaseCar)) shareMeshes(*chase, *car);
    car->setName("Patrulha Vezudore");
    markLiveryPaint(*car);
    // The police wear their own livery, never a traffic colour.
    if (const auto look = car->get<KelsaVeiculos::AparenciaDoTrafego>()) look->Pintar = false;
    return car;
}

// Only the clip is passed on. The volume variable is there for the call and then dropped, so a
// source using the clip plays at its own level.
Asset<SoundClip> libraryClip(std::string_view key) {
    float volume = 1;
    return KelsaSom::Som::Clipe(key, volume);
}

// The size is set as the object's scale, so a child would be stretched with it. That is why the
// barrel and the muzzle both hang from the pivot, not one from the other.
Ref<MeshRenderer> solid(const Ref<SceneObject>& object, Asset<Mesh> mesh, Color color, Vec3 size) {
    object->transform()->setLocalScale(size);
    return MeshRenderer::addTo(*object, std::move(mesh), {Material::lit("viatura_arma", color)});
}

/// A bright streak that flies and stops where it hits.
Ref<SceneObject> buildShot() {
    const Ref<SceneObject> shot = SceneObject::create("Projetil");
    solid(SceneObject::create("Rastro", shot.get()), primitives::cube(), Color(1, 0.85f, 0.4f), {0.03f, 0.03f, 0.9f})
        ->setShadowMode(ShadowMode::Off);
    // The same mask as the shooter's visibility check, so his view and his bullets are tested
    // against the same layers.
    shot->add<ZavivuvAzuv::ProjetilDaViatura>()->Mascara = kStopsTraffic;
    return shot;
}

/// The chase car with its passenger aiming out of the window, and its impact sparks and knocks.
Ref<SceneObject> buildShooterCar() {
    const CarDimensions& size = policeCar();
    // A clone, so the additions below leave the template used for ordinary chase cars as it was.
    const Ref<SceneObject> car = clone(Resources::loadTemplate(kChaseCar).get());
    car->setName("Viatura Atiradora");

    const Ref<SceneObject> officer = SceneObject::create("Atirador", car.get());
    // The seat position is mirrored to the other side of the car and raised by half a metre, so
    // that he aims from window height and not from the cushion.
    officer->transform()->setLocalPosition(mirrored(size.seat) + Vec3{0, 0.5f, 0});
    const Ref<SceneObject> pivot = SceneObject::create("Arma", officer.get());
    pivot->transform()->setLocalPosition({0.3f, 0.05f, 0.25f});
    solid(SceneObject::create("Cano", pivot.get()), primitives::cube(), Color::grey(0.12f), {0.05f, 0.08f, 0.32f})
        ->transform()
        ->setLocalPosition({0, 0, 0.12f});
    // The barrel is 0.32 long and centred at z = 0.12, so it ends at 0.28. The muzzle at 0.3 sits
    // just clear of it and turns with the pivot.
    const Ref<SceneObject> muzzle = SceneObject::create("Boca", pivot.get());
    muzzle->transform()->setLocalPosition({0, 0.01f, 0.3f});
    const Ref<ParticleSystem> flash = muzzle->add<ParticleSystem>();
    flash->setMaterial(Material::particle("clarao_do_tiro", BlendMode::Additive));
    flash->playsOnEnable = false;
    flash->looping = false;
    flash->duration = 0.05f;
    flash->rate = 0;
    // Each play gives six particles that are gone within 0.07 s, and nothing plays until asked.
    flash->bursts = {{.time = 0, .count = 6}};
    flash->lifetime = {0.04f, 0.07f};
    flash->speed = {0.5f, 1.5f};
    flash->size = {0.12f, 0.22f};
    flash->color = Color(1, 0.8f, 0.35f, 1);
    const Ref<SoundSource> bang = muzzle->add<SoundSource>();
    bang->setSpatialBlend(1);
    bang->setPlaysOnEnable(false);
    bang->setClip(libraryClip("soco.acerto"));

    const Ref<ZavivuvAzuv::KqoPoliceAIController> shooter = officer->add<ZavivuvAzuv::KqoPoliceAIController>();
    shooter->PodeAtirar = true;
    // The barrel, muzzle, flash and bang all sit below this pivot, so turning it aims them
    // together.
    shooter->aimPivot = pivot->transform();
    shooter->shootPoint = muzzle->transform();
    shooter->muzzleFlashParticle = flash;
    shooter->bullet = Resources::buildTemplate(buildShot);
    shooter->visibilityMask = kStopsTraffic;

    const Ref<ZavivuvAzuv::KqoImpactParticles> impacts = car->add<ZavivuvAzuv::KqoImpactParticles>();
    // All three strengths use the same sparks and differ in rate alone: 0.3, 1 and 2.5 times the
    // usual.
    const auto sparks = [&](const char* name, float scale) {
        const Ref<SceneObject> effect = carImpactSparks();
        effect->setName(name);
        effect->transform()->setParent(car->transform(), Keep::Local);
        ParticleSystem& system = *effect->get<ParticleSystem>();
        system.rate *= scale;
        return effect->get<ParticleSystem>();
    };
    impacts->smallImpact = sparks("Batida Leve", 0.3f);
    impacts->mediumImpact = sparks("Batida Media", 1);
    impacts->highImpact = sparks("Batida Forte", 2.5f);
    // This source has no clip of its own; the three lists below go to the impacts component, one
    // for each strength, like the sparks.
    const Ref<SoundSource> knock = SceneObject::create("Som da Batida", car.get())->add<SoundSource>();
    knock->setSpatialBlend(1);
    knock->setPlaysOnEnable(false);
    impacts->audioSource = knock;
    impacts->smallImpactClips = {libraryClip("porta.carro.fechar")};
    impacts->mediumImpactClips = {libraryClip("moto.arrasta")};
    impacts->highImpactClips = {libraryClip("moto.queda")};
    return car;
}

} // namespace

void installPoliceCars() {
    Resources::define<SoundClip>(kSirenClip, makeSiren);
    // Modelling takes most of a recipe's time; it is done beside the game.
    Resources::defineTemplate(
        kChaseCar, [] { return buildChaseCar(true); }, [] { modelAhead(kChaseCar); });
    // The path and the crew flag given to modelAhead must match those the recipe uses. With
    // another path takeModel would find nothing and the prepared model would lie unused.
    Resources::defineTemplate(
        kEmptyChaseCar, [] { return buildChaseCar(false); }, [] { modelAhead(kEmptyChaseCar, false); });
    Resources::defineTemplate(kPatrolCar, buildPatrolCar, [] { modelAhead(kPatrolCar); });
    // No preparing step here, because the body comes from the chase car's template and nothing is
    // modelled anew.
    Resources::defineTemplate(kShooterCar, buildShooterCar);
    installPoliceInterior();
    installPoliceLiveries();
}

} // namespace content
