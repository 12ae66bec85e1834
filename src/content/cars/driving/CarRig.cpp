#include "content/cars/driving/CarRig.h"

#include "content/cars/driving/CarEffects.h"
#include "content/cars/driving/CarTuning.h"
#include "content/physics/GameLayers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_BodyTilt.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_Lod.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/ui/Vekt_Visual_Dashboard.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace content {

namespace {

constexpr float kRestingShare = 0.5f; ///< Of the travel.
constexpr float kDampingRatio = 0.42f;
/// The bars against the springs. A stiffer one in front makes the car run wide rather than spin.
constexpr float kFrontAntiRoll = 0.45f, kRearAntiRoll = 0.25f;
/// The tyres' forces act at this share of the centre of mass's height.
constexpr float kRollCentre = 0.3f;
/// The rear brakes are kept a little short of their share, so that the front locks first.
constexpr float kRearBrakeMargin = 0.88f;
constexpr float kHandbrakeGrip = 1.3f; ///< Of what the rear tyres can hold.
constexpr float kRollingResistance = 0.012f;
constexpr float kAirDensity = 1.2f;
constexpr float kShiftDownShare = 0.36f; ///< Of the rev limit.

struct Car {
    const CarDimensions& size;
    const CarTuning& tuning;
    SceneObject& root;
    SceneObject& model;

    float wheelbase() const { return size.frontAxleZ - size.rearAxleZ; }
    /// A wheel at rest sits at its resting share of the travel, so it can rise the model's bump and no more.
    float travel() const { return size.bump / kRestingShare; }
    float weight() const { return size.massKg * carMath::kGravity; }
};

void addBody(const Car& car) {
    // Slippery, so that a car scrapes along a wall and does not stick to it.
    const Asset<PhysicsMaterial> paintwork = PhysicsMaterial::create("Carro", 0.25f);
    paintwork->frictionCombine = Combine::Minimum;

    car.root.setLayerRecursively(GameLayer::kCar);
    const Ref<RigidBody> body = car.root.add<RigidBody>();
    body->setMass(car.size.massKg);
    body->setInterpolated(true);
    body->setContinuous(true);
    // What hangs under a high body is solid too, so that a traffic car sees it where it looks ahead.
    std::vector<Bounds> shapes{car.size.lowerBox(), car.size.cabinBox(), car.size.cargoBox(), car.size.rearGuardBox(),
                               car.size.frameBox()};
    const auto gear = car.size.truckGearBoxes();
    shapes.insert(shapes.end(), gear.begin(), gear.end());
    for (const Bounds& shape : shapes) {
        if (shape.size() == Vec3::zero()) continue;
        const Ref<BoxCollider> box = car.root.add<BoxCollider>();
        box->setCenter(shape.center);
        box->setSize(shape.size());
        box->setMaterial(paintwork);
    }
}

/// Returns the rate of its spring.
float fitWheel(const Car& car, Vekt_WheelCollider& wheel, int index, float load, Ref<Transform> modelHolder) {
    const CarTuning& tuning = car.tuning;
    wheel.object()->setLayer(GameLayer::kCarWheel);
    wheel.transform()->setLocalPosition(car.size.wheelCentre(index) +
                                        Vec3::up() * (car.travel() * (1 - kRestingShare)));
    wheel.wheelModel = car.model.transform()->find(carNode::kWheels[index]);
    wheel.wheelModel->setParent(modelHolder);
    wheel.width = car.size.wheelWidth;
    wheel.grip = tuning.grip;
    wheel.wheelbase = car.wheelbase();
    wheel.trackWidth = 2 * car.size.halfTrack();

    const float sprungMass = load / carMath::kGravity;
    const float pulse = math::kTau * tuning.bounceHz;
    const Suspension suspension{sprungMass * pulse * pulse, 2 * kDampingRatio * sprungMass * pulse, kRestingShare};
    WheelCollider& collider = *wheel.WheelCollider();
    collider.setRadius(car.size.wheelRadius);
    collider.setTravel(car.travel());
    collider.setSuspension(suspension);
    collider.setForceHeight(kRollCentre * tuning.massHeight);
    return suspension.spring;
}

void fitAxle(const Car& car, Vekt_Axle& axle, bool isFront, Ref<Transform> modelHolder) {
    const CarTuning& tuning = car.tuning;
    const float restingShare = isFront ? tuning.frontWeight : 1 - tuning.frontWeight;
    const float load = car.weight() * restingShare;
    const int left = isFront ? 0 : 2;
    fitWheel(car, *axle.leftWheelCollider, left, load / 2, modelHolder);
    const float spring = fitWheel(car, *axle.rightWheelCollider, left + 1, load / 2, modelHolder);
    axle.leftWheelModel = axle.leftWheelCollider->wheelModel;
    axle.rightWheelModel = axle.rightWheelCollider->wheelModel;
    axle.antirollForce = spring * car.travel() * (isFront ? kFrontAntiRoll : kRearAntiRoll);
    axle.isPower = tuning.driven != (isFront ? DrivenWheels::Rear : DrivenWheels::Front);

    // Each axle brakes by the weight that it carries in a full stop.
    const float shifted = tuning.braking * tuning.massHeight / car.wheelbase();
    const float brakingShare = isFront ? restingShare + shifted : (restingShare - shifted) * kRearBrakeMargin;
    const float serviceBrake = car.weight() * tuning.braking * brakingShare * car.size.wheelRadius;
    axle.maxBrakeTorque = isFront ? serviceBrake : load * tuning.grip * kHandbrakeGrip * car.size.wheelRadius;
    axle.brakeMultiplier = serviceBrake / axle.maxBrakeTorque;
    if (!isFront) axle.handbrakeMultiplier = tuning.handbrake;
}

Ref<Vekt_Axles> addAxles(const Car& car) {
    const Ref<Transform> wheelModels = SceneObject::create("Wheel Models", &car.root)->transform();
    const Ref<Vekt_Axles> axles = addCarPart<Vekt_Axles>(&car.root);
    axles->Reset();
    for (const Ref<Vekt_Axle>& axle : axles->Axles()) fitAxle(car, *axle, axle->isSteer, wheelModels);
    return axles;
}

void addDrivetrain(const Car& car, Vekt_Axles& axles) {
    const CarTuning& tuning = car.tuning;
    const Ref<Vekt_Engine> motor = addCarPart<Vekt_Engine>(&car.root);
    motor->engineRunning = false;
    motor->maximumTorqueAsNM = tuning.torque;
    motor->peakRPM = tuning.peakRpm;
    motor->maxEngineRPM = tuning.maxRpm;
    motor->maximumSpeed = tuning.topSpeed;
    motor->turboCharged = tuning.turbo;

    const Ref<Vekt_Clutch> clutch = addCarPart<Vekt_Clutch>(&car.root);
    const Ref<Vekt_Gearbox> gearbox = addCarPart<Vekt_Gearbox>(&car.root);
    gearbox->gearRatios = tuning.gears;
    gearbox->shiftUpRPM = tuning.shiftUpRpm;
    gearbox->shiftDownRPM = tuning.maxRpm * kShiftDownShare;

    motor->outputEvent.addPersistent(clutch, &Vekt_Clutch::ReceiveOutput);
    clutch->outputEvent.addPersistent(gearbox, &Vekt_Gearbox::ReceiveOutput);
    for (const Ref<Vekt_Axle>& axle : axles.Axles()) {
        if (!axle->isPower) continue;
        const Ref<Vekt_Differential> differential = addCarPart<Vekt_Differential>(&car.root);
        differential->connectedAxle = axle;
        gearbox->outputEvent.addPersistent(differential, &Vekt_Differential::ReceiveOutput);
    }
}

void addInput(const Car& car) {
    const Ref<Vekt_Input> input = addCarPart<Vekt_Input>(&car.root);
    input->Reset();
    // No street is quite level, so a stopped car holds itself until the first touch of the throttle.
    input->hillStartAssist = true;
    input->hillStartMinSlope = 0;
    input->hillStartReleaseThrottle = 0.02f;
}

void addAerodynamics(const Car& car) {
    // What 1 of each coefficient is worth.
    constexpr float kDragUnit = 0.025f, kRollingUnit = 20;
    const Ref<Vekt_AeroDynamics> aero = addCarPart<Vekt_AeroDynamics>(&car.root);
    aero->airResistance = kAirDensity / 2 * car.tuning.dragArea / kDragUnit;
    aero->wheelResistance = kRollingResistance * car.weight() / kRollingUnit;
    aero->downForce = 2;
    const float balancePoint = math::lerp(car.size.rearAxleZ, car.size.frontAxleZ, car.tuning.frontWeight);
    aero->COM()->setLocalPosition(car.size.toCar({0, car.tuning.massHeight, balancePoint}));
}

void addPipesAndBlur(const Car& car, Vekt_OtherAddons& addons) {
    const Ref<Vekt_Exhausts> pipes = addCarPart<Vekt_Exhausts>(&addons);
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    const Ref<Transform> tip = car.model.transform()->find(carNode::kExhaust);
    if (settings && settings->exhaustGas && tip) {
        const Ref<SceneObject> pipe = clone(settings->exhaustGas.get(), tip->position(), tip->rotation(), pipes.get());
        // Tuned cars crackle when the throttle is lifted high in the revs.
        const Ref<Vekt_Exhaust> exhaust = pipe->get<Vekt_Exhaust>();
        exhaust->flameOnCutOff = car.tuning.nitrous;
        exhaust->backfireMinRPM = car.tuning.maxRpm * 0.7f;
        exhaust->backfireMaxRPM = car.tuning.maxRpm;
        exhaust->backfireChance = 0.4f;
    }
    // The template's disc is a metre across; it lies just outside the tyre's wall.
    const Ref<Vekt_WheelBlur> blur = addCarPart<Vekt_WheelBlur>(&addons);
    blur->scale = 2 * car.size.wheelRadius * 1.02f;
    blur->offset = {car.size.wheelWidth / 2 + 0.012f, 0, 0};
    blur->targetMaterial = wheelBlurFor(car.size.id);
}

/// The needles follow the revs and the speed across the dial's 230 degrees; a lamp over the cabin follows the low
/// beams.
void addDashboard(const Car& car, Vekt_OtherAddons& addons) {
    const Ref<Vekt_Visual_Dashboard> dashboard = addCarPart<Vekt_Visual_Dashboard>(&addons);
    const Transform& model = *car.model.transform();
    constexpr float kSweep = 230; // degrees, from the lowest tick to the highest
    if (const Ref<Transform> revs = model.findDeep(carNode::kRevNeedle)) {
        dashboard->rPMDial.dial = revs->object();
        dashboard->rPMDial.multiplier = kSweep / car.tuning.maxRpm;
    }
    if (const Ref<Transform> speed = model.findDeep(carNode::kSpeedNeedle)) {
        dashboard->speedDial.dial = speed->object();
        dashboard->speedDial.multiplier = kSweep / std::max(car.tuning.topSpeed, 1.f);
    }
    // The driver's side turns the rim itself; naming it lets the car bridge take it over.
    dashboard->steeringWheel = model.findDeep(carNode::kSteeringWheel);
    const Ref<Light> dome = SceneObject::create("Luz da Cabine", &addons)->add<Light>();
    dome->type = LightType::Point;
    dome->color = Color::hex(0xffe2b0);
    dome->range = 1.6f;
    dome->transform()->setPosition(model.transformPoint(car.size.toCar({0, car.size.roof - 0.12f, car.size.seat.z})));
    dashboard->interiorLights.push_back({dome, 0.6f});
}

void addAddons(const Car& car) {
    const Ref<Vekt_OtherAddons> addons = addCarPart<Vekt_OtherAddons>(&car.root);

    // The suspension rolls and pitches the whole car already; this only underlines it.
    const Ref<Vekt_BodyTilt> tilt = addCarPart<Vekt_BodyTilt>(addons);
    tilt->tiltTargets = {car.model.transform()};
    tilt->forwardTiltMultiplier = 0.5f;
    tilt->sidewaysTiltMultiplier = 1.5f;

    // The town has nowhere to fill up, so an empty tank must not strand the player.
    const Ref<Vekt_FuelTank> tank = addCarPart<Vekt_FuelTank>(addons);
    tank->fuelTankCapacity = car.tuning.tankLiters;
    tank->stopEngine = false;

    addPipesAndBlur(car, *addons);
    addDashboard(car, *addons);
    addCarPart<Vekt_Recorder>(addons)->Reset();
    if (car.tuning.nitrous) addCarPart<Vekt_Nos>(addons)->torqueMultiplier = 1.5f;
    if (car.tuning.hitch) {
        const Ref<Vekt_TrailerAttacher> hitch = addCarPart<Vekt_TrailerAttacher>(addons);
        hitch->transform()->setPosition(car.model.transform()->find(carNode::kHitch)->position());
        hitch->Reset();
    }
}

void addEffects(SceneObject& root, const SceneObject& model) {
    addCarPart<Vekt_Audio>(&root)->ApplySetupDefaults();
    const Ref<Vekt_Particles> effects = addCarPart<Vekt_Particles>(&root);
    // Without it the smoke is placed by the body's size, which on a short bonnet is the foot of the windscreen.
    effects->damageSmokeAnchor = model.transform()->find(carNode::kEngineSmoke);
    if (const Asset<Vekt_Settings> settings = Vekt_Settings::Instance()) {
        effects->contactSparklePrefab = settings->contactParticles;
        effects->scratchSparklePrefab = settings->scratchParticles;
        effects->wheelSparklePrefab = settings->wheelSparkleParticles;
    }
}

} // namespace

Ref<Vekt_CarController> fitCarRig(const CarDimensions& size, SceneObject& root, SceneObject& model) {
    return fitCarRig(size, carTuning(size.id), root, model);
}

Ref<Vekt_CarController> fitCarRig(const CarDimensions& size, const CarTuning& tuning, SceneObject& root,
                                  SceneObject& model) {
    const Car car{size, tuning, root, model};
    addBody(car);
    const Ref<Vekt_CarController> controller = root.add<Vekt_CarController>();
    controller->canControl = false;
    controller->neverAutoRegister = true; // It becomes the player's car when the player gets in.

    addInput(car);
    addDrivetrain(car, *addAxles(car));
    addAerodynamics(car);
    const Ref<Vekt_Stability> aids = addCarPart<Vekt_Stability>(&root);
    aids->TCSIntensity = 1;
    aids->estimatedMu = tuning.stabilityGrip;
    aids->understeerGradient = tuning.stabilityUndersteer;
    addCarPart<Vekt_Lights>(&root);
    addEffects(root, model);
    addCarPart<Vekt_Lod>(&root);
    addAddons(car);
    return controller;
}

} // namespace content
