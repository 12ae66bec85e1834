// The kit's AI car: a small hatchback on four sprung sphere wheels, driven by the kit's own controller.
#include "content/kits/DravoCar.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarModels.h"
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kit/Settling.h"
#include "content/sounds/kit/EngineModel.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/Sensors.h"
#include "game/kits/dravo/SkidMarksAi.h"
#include "game/kits/dravo/WaypointCircuit.h"

#include <cmath>

namespace content {
namespace {

using namespace Dravo;
namespace snd = content::sounds;

constexpr float kMass = 920;
/// The body's origin over the ground, with the wheels hanging free.
constexpr float kRideHeight = 0.62f;
constexpr float kSuspensionTravel = 0.12f;
constexpr std::uint32_t kPaint = 0xc21f2b;

// The engine idles near 1700 rpm in its loop; the controller raises the pitch with the speed.
void engineLoop(snd::Take& take) {
    const snd::EngineModel& model = snd::engineModel(snd::EngineKind::CarFour);
    take.out.add(snd::runEngine(take, model, 1700, 0.55f));
    // Intake and tyre roar under the exhaust.
    take.out.add(take.noise().band(90, 700).multiply(take.drift(6, 0.6f, 1)).scaleToRms(0.05f));
}

// Rubber scrubbing sideways: a few restless squeal partials over a hiss.
void skidLoop(snd::Take& take) {
    for (float hertz : {780.0f, 960.0f, 1240.0f}) {
        const float centre = take.fitted(hertz);
        snd::Signal wobble = take.drift(18, -1, 1);
        const snd::Contour pitch = [&wobble, centre](float t) {
            const auto samples = wobble.samples();
            const size_t at = std::min(samples.size() - 1, size_t(std::lround(t * float(snd::kSampleRate))));
            return centre * (1 + 0.025f * samples[at]);
        };
        take.out.add(snd::glide(take.seconds(), pitch, 4, 1.5f).multiply(take.drift(8, 0.35f, 1)), 780 / hertz);
    }
    take.out.add(take.noise().band(700, 5000).scaleToRms(0.2f));
}

Ref<SoundSource> addLoop(const Ref<SceneObject>& car, const char* name, Vec3 at, const char* clip,
                         const snd::Sound& sound, float volume) {
    const Ref<SceneObject> object = SceneObject::create(name, car.get());
    object->transform()->setLocalPosition(at);
    const Ref<SoundSource> source = object->add<SoundSource>();
    source->setClip(snd::makeClip(clip, sound));
    source->setLooping(true);
    source->setPlaysOnEnable(true);
    source->setVolume(volume);
    source->setSpatialBlend(1);
    source->setMinDistance(4);
    source->setMaxDistance(90);
    return source;
}

/// A tyre's print: ribs and grooves, fading at the shoulders.
Asset<Texture> treadPrint() {
    Painter tread(64, 4);
    tread.shade([](Vec2 uv, Color) {
        const float shoulder = math::smooth01(math::min(uv.y, 1 - uv.y) * 7);
        const float groove = math::smooth01(math::abs(std::sin(uv.y * 5 * math::kPi)) * 3);
        return Color::grey(0.04f).withAlpha(shoulder * (0.5f + 0.5f * groove));
    });
    return toTexture(tread);
}

void addSkid(const Ref<SceneObject>& pivot, const Ref<AiCarContrtoller>& controller, const Asset<Material>& marks,
             const Asset<Material>& smokeLook) {
    const Ref<SceneObject> skid = SceneObject::create("Marca de derrapagem", pivot.get());
    // The trail lies across its forward, so pointing that down lays it flat on the road.
    skid->transform()->setLocalRotation(Quat::euler(90, 0, 0));
    const Ref<TrailRenderer> trail = skid->add<TrailRenderer>();
    trail->setMaterial(marks);
    trail->lifetime = 14;
    trail->spacing = 0.12f;
    trail->facesCamera = false;
    trail->setColors(Color::white().withAlpha(0.85f), Color::white().withAlpha(0.85f));
    trail->widthCurve = Curve::polyline({{0, 1}, {1, 1}});

    ParticleSystem& smoke = *skid->add<ParticleSystem>();
    smoke.setMaterial(smokeLook);
    smoke.playsOnEnable = false;
    smoke.worldSpace = true;
    smoke.maxParticles = 160;
    smoke.rate = 38;
    // Born a little above the tread, so that a young puff does not show the road's straight edge across it.
    smoke.shape = {.kind = EmitterKind::Sphere, .radius = 0.15f, .offset = {0, 0, -0.35f}};
    smoke.lifetime = {1.1f, 2.2f};
    smoke.speed = {0.3f, 0.9f};
    smoke.size = {0.7f, 1.2f};
    smoke.drift = {Vec3(-0.3f, 0.35f, -0.3f), Vec3(0.3f, 0.9f, 0.3f)};
    smoke.drag = 1.2f;
    smoke.spin = {-30, 30};
    smoke.color = {Color::grey(0.82f).withAlpha(0.75f), Color::grey(0.95f).withAlpha(0.85f)};
    smoke.sizeOverLife = Curve::smooth({{0, 0.35f}, {0.3f, 0.9f}, {1, 2.3f}});
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {0.7f, 0.1f}, {0.35f, 0.55f}, {0, 1}}};
    settleOnTheGround(smoke);

    skid->add<SkidMarksAi>()->carController = controller;
}

Ref<SceneObject> buildCar() {
    const CarDimensions& size = carDimensions("Hatch");
    const Ref<SceneObject> car = SceneObject::create("Dravo");
    const Ref<RigidBody> body = car->add<RigidBody>();
    body->setMass(kMass);
    body->setInterpolated(true);
    body->setMaxSpin(12);

    // The shell's two boxes, in the body's space.
    const Vec3 down{0, -kRideHeight, 0};
    for (const Bounds& box : {size.lowerBox(), size.cabinBox()}) {
        const Ref<BoxCollider> collider = car->add<BoxCollider>();
        collider->setCenter(box.center + down);
        collider->setSize(box.size());
    }

    const Ref<SceneObject> model = assemble(modelCar(size), "Modelo", car.get(), 80);
    model->transform()->setLocalPosition(down);
    // The kit's own red over the town hatch's silver; every part of this copy shares the one paint.
    for (const Ref<MeshRenderer>& part : model->getAllInChildren<MeshRenderer>(Inactive::Include))
        for (const Asset<Material>& material : part->materials())
            if (material && material->name() == "cor_paint1") material->setBaseColor(Color::hex(kPaint));

    const auto point = [&](const char* name, Vec3 at) {
        const Ref<SceneObject> object = SceneObject::create(name, car.get());
        object->transform()->setLocalPosition(at);
        return object->transform();
    };

    const Ref<AiCarContrtoller> controller = car->add<AiCarContrtoller>();
    controller->groundCheck = point("Ground Check", {0, 0, 0.05f});
    controller->fricAt = point("Fric At", {0, -0.32f, 0.1f});
    controller->CenterOfMass = point("Center Of Mass", {0, -0.38f, 0.05f});
    controller->SkidEnable = 20;
    controller->skidWidth = 0.19f; // the tyre's tread
    // A light car needs a quicker turn than the kit's default to follow a tight circuit.
    controller->turnTorque = 200;
    // Our own response curves; the controller evaluates each at a share of 100 m/s (drift: of 70 m/s).
    controller->accelerationCurve = Curve::smooth({{0, 1.1f}, {0.08f, 1}, {0.16f, 0.82f}, {0.24f, 0.45f}, {0.3f, 0}});
    controller->frictionCurve = Curve::smooth({{0, 3}, {0.1f, 2.7f}, {0.17f, 2.1f}, {0.25f, 1.5f}});
    controller->turnCurve = Curve::smooth({{0, 0}, {0.25f, 0.42f}, {0.6f, 0.82f}, {1, 1}});
    controller->driftCurve = Curve::smooth({{0, 1.2f}, {0.06f, 1}, {0.2f, 0.8f}, {0.5f, 0.6f}});
    controller->engineCurve = Curve::smooth({{0, 0.5f}, {0.06f, 0.66f}, {0.14f, 0.84f}, {0.22f, 1}, {0.3f, 1.1f}});
    controller->ReverseCurve = Curve::smooth({{0, 0.55f}, {0.04f, 0.35f}, {0.08f, 0}});
    controller->separateReverseCurve = true;

    const Ref<Sensors> sensors = car->add<Sensors>();
    sensors->sensorLength = 12;
    sensors->IgnoreSensorTag = "IgnorarSensor";
    const Ref<SceneObject> fan = SceneObject::create("Sensores", car.get());
    const struct {
        const char* name;
        float x, yaw;
    } rays[] = {{"Sensor Esquerdo", -0.55f, -14}, {"Sensor Central", 0, 0}, {"Sensor Direito", 0.55f, 14}};
    for (const auto& ray : rays) {
        const Ref<SceneObject> sensor = SceneObject::create(ray.name, fan.get());
        sensor->transform()->setLocalPose({ray.x, -0.12f, size.frontZ - 0.1f}, Quat::euler(0, ray.yaw, 0));
        sensors->sensorArray.push_back({.sensorPoint = sensor->transform()});
    }
    controller->sensorScript = sensors;

    car->add<GravityCustom>()->rb = body;
    const Ref<ReverseWhenStuck> reverse = car->add<ReverseWhenStuck>();
    reverse->groundCheck = controller->groundCheck;
    // Looking well ahead keeps it from weaving after a target only a car's length away.
    const Ref<WaypointProgressTracker> tracker = car->add<WaypointProgressTracker>();
    tracker->lookAheadForTargetOffset = 8;
    tracker->lookAheadForTargetFactor = 0.45f;
    // What it drives to; the tracker puts it on the route, ahead of the car, every frame.
    tracker->target = point("Alvo", {0, 0, 8});
    controller->TargetTransform = tracker->target;
    const Ref<GetReference> readout = car->add<GetReference>();
    readout->rb = body;
    readout->gearShifts = {{1, 0.07f}, {2, 0.12f}, {3, 0.17f}, {4, 0.22f}};

    controller->engineSounds = {
        addLoop(car, "Motor", {0, -0.1f, size.frontZ - 0.7f}, "Kits/Dravo/motor", {engineLoop, 2.4f, snd::Form::Loop},
                0.75f),
        addLoop(car, "Derrapagem", {0, -0.45f, 0}, "Kits/Dravo/derrapagem", {skidLoop, 2.5f, snd::Form::Loop}, 0.8f)};

    // The four wheels: a frictionless sphere on a sprung joint each, carrying its visual tyre.
    const Ref<VehicleEditorAI> layout = car->add<VehicleEditorAI>();
    layout->wheelRadious = size.wheelRadius;
    layout->wheelYPosition = size.wheelRadius - kRideHeight;
    layout->FrontWheelsZPosition = size.frontAxleZ;
    layout->RearWheelsZPosition = size.rearAxleZ;
    layout->GapBetweenWheels = size.halfTrack();
    layout->SuspentionForce = 90000;
    layout->Damper = 5200;
    const Ref<ReferencesAI> references = car->add<ReferencesAI>();
    references->GroundRayPt = controller->groundCheck;
    const Ref<SceneObject> holder = SceneObject::create("Wheels", car.get());
    references->wheels = holder->transform();

    const auto slick = PhysicsMaterial::create("Roda do Dravo", 0);
    slick->frictionCombine = Combine::Minimum;
    Asset<Material> marks = Material::unlit("marca_de_pneu_dravo", Color::white());
    marks->setBaseMap(treadPrint());
    marks->makeTransparent();
    marks->setDepthBias(-1);
    const Asset<Material> smokeLook = Material::particle("fumaca_de_pneu_dravo");

    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    Ref<Transform>* slots[] = {&references->wheelFL, &references->wheelFR, &references->wheelRL, &references->wheelRR};
    for (int index = 0; index < 4; ++index) {
        const Ref<SceneObject> wheel = SceneObject::create(names[index], holder.get());
        *slots[index] = wheel->transform();
        const Ref<RigidBody> hub = wheel->add<RigidBody>();
        hub->setMass(22);
        hub->setInterpolated(true);
        const Ref<SphereCollider> sphere = wheel->add<SphereCollider>();
        sphere->setMaterial(slick);
        const Ref<Joint> joint = wheel->add<Joint>();
        joint->setConnectedBody(body);
        joint->setAllMotions(JointMotion::Locked);
        joint->setLimits(JointAxis::Y, -kSuspensionTravel, kSuspensionTravel);

        const Ref<SceneObject> pivot = SceneObject::create(index < 2 ? "Steer" : "Axle", wheel.get());
        if (const Ref<Transform> tyre = model->transform()->findDeep(carNode::kWheels[index])) {
            tyre->setParent(pivot->transform(), Keep::Local);
            tyre->setLocalPose({}, Quat::identity());
            controller->TireMeshes.push_back(tyre);
        }
        if (index < 2) controller->TurnTires.push_back(pivot->transform());
        addSkid(pivot, controller, marks, smokeLook);
    }
    // Where the layout puts them; in the running scene the references keep the layout off.
    layout->Layout();
    return car;
}

} // namespace

void defineDravoCar() {
    Resources::defineTemplate(kDravoCar, buildCar);
}

} // namespace content
