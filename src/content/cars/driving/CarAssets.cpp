#include "content/cars/driving/CarAssets.h"

#include "content/cars/CarTemplates.h"
#include "content/cars/driving/CarCameras.h"
#include "content/cars/driving/CarEffects.h"
#include "content/cars/driving/CarRig.h"
#include "content/cars/driving/DrivingKeys.h"
#include "content/physics/GroundKinds.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundGroup.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/customization/Vekt_CustomizationSetups.h"
#include "game/car/input/Vekt_InputActions.h"
#include "game/car/replay/Vekt_Records.h"
#include "game/car/settings/Vekt_ChangableWheels.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_Settings.h"

// Nothing in this file is translated: presets are chosen by name.

namespace content {

namespace {

/// The share of full lock by km/h.
Curve roadSteering() {
    return {{0, 1, 0, -0.0135f}, {100, 0.2f, -0.0015f, -0.001f}, {200, 0.15f}};
}

Vekt_BehaviorType race() {
    Vekt_BehaviorType preset;
    preset.behaviorName = "Race";
    preset.steeringCurve = roadSteering();
    preset.differentialType = Vekt_Differential::DifferentialType::Limited;
    preset.counterSteeringMinimum = 0.2f;
    preset.counterSteeringMaximum = 0.3f;
    // Tyres that let go gently, and a rear that holds on longer than the front.
    preset.forwardAsymptoteValue_F = preset.forwardAsymptoteValue_R = 0.8f;
    preset.forwardExtremumValue_R = 1.05f;
    preset.sidewaysExtremumSlip_F = 0.3f;
    preset.sidewaysExtremumSlip_R = 0.22f;
    preset.sidewaysExtremumValue_R = 1.12f;
    preset.sidewaysAsymptoteSlip_F = preset.sidewaysAsymptoteSlip_R = 0.9f;
    preset.sidewaysAsymptoteValue_F = 0.85f;
    preset.sidewaysAsymptoteValue_R = 0.95f;
    return preset;
}

Vekt_BehaviorType drift() {
    Vekt_BehaviorType preset = race();
    preset.behaviorName = "Drift";
    preset.driftMode = preset.driftAngleLimiter = true;
    preset.ESP = preset.TCS = preset.tractionHelper = preset.limitSteering = false;
    preset.differentialType = Vekt_Differential::DifferentialType::FullLocked;
    preset.steeringCurve = {{0, 1}, {60, 0.82f}, {200, 0.45f}};
    preset.counterSteeringMinimum = 0.7f;
    preset.counterSteeringMaximum = 1;
    preset.sidewaysExtremumSlip_R = 0.4f;
    preset.sidewaysExtremumValue_R = 1;
    preset.sidewaysAsymptoteValue_R = 1;
    // The limiter holds a slide near 29 degrees, firmly, so that the tail comes round quickly and stays out without
    // spinning, and a steer the other way settles it; the throttle pushes the car along the slide rather than
    // winding it further.
    preset.driftAngleLimit = 29;
    preset.driftAngleCorrectionFactor = 22;
    preset.driftYawTorqueMultiplier = 0.2f;
    preset.driftThrottleYawFactor = 0.5f;
    preset.driftCounterSteerRecoveryBoost = 0.6f;
    preset.driftMaxAngularVelocity = 90;
    preset.driftMomentumMaintenanceForce = 1600;
    preset.driftMinSpeed = 5;
    preset.driftFullForceSpeed = 65;
    preset.driftRearSidewaysStiffnessMin = 0.52f;
    preset.driftFrontSidewaysStiffnessMin = 0.82f;
    preset.angularDrag = 0.05f;
    preset.gearShiftingThreshold = 0.6f;
    return preset;
}

Asset<Vekt_Settings> settings() {
    const auto settings = makeAsset<Vekt_Settings>();
    settings->behaviorTypes = {race(), drift()};
    settings->defaultSteeringCurve = roadSteering();
    // The frame rate is the graphics settings' to choose, and the physics step is the bikes' too.
    settings->overrideFPS = settings->overrideFixedTimeStep = false;
    settings->verboseLog = false;
    settings->audioMixer = makeAsset<SoundGroup>();
    settings->audioMixer->volume = {0, "volume"};
    // A crash shot lowers it with the slow motion.
    settings->audioMixer->pitch = {1, "Vekt_Pitch"};
    settings->crashClips = Resources::loadAll<SoundClip>("Sons/Batidas");
    settings->gearClips = {Resources::load<SoundClip>("Sons/Carro/marcha")};
    const auto layer = [](const char* name) {
        return Resources::load<SoundClip>(std::string("Sons/Carro/Camadas/") + name);
    };
    settings->engineIdleClipOn = layer("lenta_acelerando");
    settings->engineIdleClipOff = layer("lenta_aliviando");
    settings->engineLowClipOn = layer("baixa_acelerando");
    settings->engineLowClipOff = layer("baixa_aliviando");
    settings->engineMedClipOn = layer("media_acelerando");
    settings->engineMedClipOff = layer("media_aliviando");
    settings->engineHighClipOn = layer("alta_acelerando");
    settings->engineHighClipOff = layer("alta_aliviando");
    settings->engineStartClip = Resources::load<SoundClip>("Sons/Carro/partida");
    settings->turboClip = Resources::load<SoundClip>("Sons/Carro/turbo");
    settings->blowoutClip = {Resources::load<SoundClip>("Sons/Carro/alivio_do_turbo")};
    settings->NOSClip = Resources::load<SoundClip>("Sons/Carro/nitro");
    settings->windClip = Resources::load<SoundClip>("Sons/Carro/vento");
    settings->brakeClip = Resources::load<SoundClip>("Sons/Carro/freio");
    settings->reversingClip = Resources::load<SoundClip>("Sons/Carro/re");
    settings->wheelDeflateClip = Resources::load<SoundClip>("Sons/Carro/pneu_estourando");
    settings->wheelInflateClip = Resources::load<SoundClip>("Sons/Carro/pneu_enchendo");
    settings->wheelFlatClip = Resources::load<SoundClip>("Sons/Carro/pneu_murcho");
    settings->exhaustFlameClips = Resources::loadAll<SoundClip>("Sons/Carro/Estalos");
    addCarEffects(*settings);
    return settings;
}

/// The darkest each loose ground gets under a sliding tyre, as a factor on its own colour.
constexpr Color kGrassRut{0.56f, 0.5f, 0.34f};
constexpr Color kEarthRut{0.56f, 0.45f, 0.38f};
constexpr Color kSandRut{0.62f, 0.55f, 0.45f};

Vekt_GroundMaterials::GroundMaterialFrictions looseGround(const char* name, float grip, float drag, Color rut) {
    return {.groundMaterial = PhysicsMaterial::create(name),
            .forwardStiffness = grip,
            .sidewaysStiffness = grip,
            .slip = 0.1f,
            .damp = drag,
            .volume = 0.6f,
            .groundSound = Resources::load<SoundClip>("Sons/Pneus/terra"),
            .skidmark = Resources::buildTemplate([rut] { return carGroundMarks(rut, 1.1f); })};
}

Asset<Vekt_GroundMaterials> groundMaterials() {
    const auto grounds = makeAsset<Vekt_GroundMaterials>();
    grounds->frictions = {{.groundMaterial = PhysicsMaterial::create(groundKind::kAsphalt),
                           .damp = 0.2f,
                           .groundSound = Resources::load<SoundClip>("Sons/Pneus/derrapagem"),
                           .skidmark = Resources::buildTemplate([] { return carSkidMarks(1.6f); })},
                          // A rut shows the earth under torn grass, red-brown earth pressed darker, and damp sand
                          // dug up from under the dry.
                          looseGround(groundKind::kGrass, 0.75f, 1.5f, kGrassRut),
                          looseGround(groundKind::kDirt, 0.8f, 1, kEarthRut),
                          looseGround(groundKind::kSand, 0.65f, 4, kSandRut)};
    addGroundEffects(*grounds);
    return grounds;
}

/// A car's front right wheel, by itself.
Ref<SceneObject> wheelOf(const CarDimensions& size) {
    const Ref<SceneObject> model = buildCarModel(size, nullptr);
    const Ref<SceneObject> wheel =
        clone(model->transform()->find(carNode::kWheels[1])->object().get(), Vec3::zero(), Quat::identity());
    destroyNow(model);
    return wheel;
}

Asset<Vekt_ChangableWheels> spareWheels() {
    const auto spares = makeAsset<Vekt_ChangableWheels>();
    for (const char* id : {"sabre", "windsor", "SW4NQ", "vizoduvo"})
        spares->wheels.push_back({Resources::buildTemplate([id] { return wheelOf(carDimensions(id)); })});
    return spares;
}

} // namespace

void installCarAssets() {
    Resources::define<Vekt_Settings>("Vekt_Settings", settings);
    Resources::define<Vekt_GroundMaterials>("Vekt_GroundMaterials", groundMaterials);
    Resources::define<Vekt_ChangableWheels>("Vekt_ChangableWheels", spareWheels);
    // The test car's pages are built in code, so no screen takes its pages from templates.
    Resources::define<Vekt_CustomizationSetups>("Vekt_CustomizationSetups", makeAsset<Vekt_CustomizationSetups>);
    Resources::define<Vekt_InputActions>("Vekt_InputActions", drivingKeys);
    Resources::define<Vekt_Records>("Vekt_Records", makeAsset<Vekt_Records>);
}

void addCarServices(const SceneEntity* parent) {
    addCarPart<Vekt_SceneManager>(parent);
    addCarCameras(parent);
}

} // namespace content
