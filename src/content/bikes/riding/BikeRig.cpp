/*
 * Builds a rideable bike on a bare root object: rigid body, controller, nested frames with the
 * model, collision capsule, camera, sounds, rider, crash parts and a rear fender that can be
 * damaged. rigBike runs the steps, and BikeReferences is the state they share: earlier steps fill
 * in transforms and components that later ones read. The order therefore matters. The tuning comes
 * before the cameras, which derive their shake from the top speed, and the crash ragdoll comes
 * after the cameras and the rider. The bike ends up with its input switched off.
 */
#include "content/bikes/riding/BikeRig.h"

#include "content/bikes/BikeTemplates.h"
#include "content/bikes/riding/BikeLods.h"
#include "content/bikes/riding/BikeTuning.h"
#include "content/bikes/riding/CrashDummies.h"
#include "content/bikes/riding/RiderRig.h"
#include "content/bikes/riding/TyreEffects.h"
#include "content/physics/GameLayers.h"
#include "content/sounds/ClipEngines.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/camera_rig/FreeLookCamera.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/CameraController.h"
#include "game/bike/physics/RagdollActivator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/SolaDoPeNaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace content {

using namespace Brivo_Pro;

namespace {

/// The body capsule passes over kerbs, and stays off the road when the suspension bottoms out.
constexpr float kCapsuleClearance = 0.33f;
// With the clearance, the capsule reaches from 0.33 to 0.87 above the root, with its centre at
// 0.60.
constexpr float kCapsuleRadius = 0.27f;

Ref<Transform> node(std::string name, const SceneEntity* parent) {
    return SceneObject::create(std::move(name), parent)->transform();
}

// Gravity is off and the rotation is frozen, so the physics engine by itself neither pulls the
// bike down nor turns it: both are left to code. The centre of mass is put at the height of the
// capsule's centre.
Ref<RigidBody> addBody(SceneObject& root, const BikeDimensions& size) {
    const Ref<RigidBody> body = root.add<RigidBody>();
    body->setMass(size.massKg);
    body->setUsesGravity(false);
    body->setFrozen(Freeze::Rotation);
    body->setCenterOfMass(Vec3::up() * (kCapsuleClearance + kCapsuleRadius));
    body->setInterpolated(true);
    // Swept between steps, since at riding speed the body could otherwise pass through a thin
    // collider from one step to the next.
    body->setContinuous(true);
    return body;
}

/// Slippery, so that a scrape along a wall does not stop the bike dead.
Ref<CapsuleCollider> addCapsule(const Transform& rotator, const BikeDimensions& size) {
    const Ref<SceneObject> object = SceneObject::create("Body Collider", &rotator);
    object->setLayer(GameLayer::kBikeSolid);
    // Each end lies half a wheel radius beyond its axle, so the tyres stick out past the capsule.
    // Axles at 0.7 and -0.7 with radii of 0.3 give 0.85 and -0.85: a height of 1.7, centred on 0.
    const float nose = size.front.z + size.front.radius / 2, tail = size.rear.z - size.rear.radius / 2;
    const Ref<CapsuleCollider> capsule = object->add<CapsuleCollider>();
    capsule->setAxis(CapsuleCollider::Axis::Z);
    capsule->setRadius(kCapsuleRadius);
    capsule->setHeight(nose - tail);
    capsule->setCenter({0, kCapsuleClearance + kCapsuleRadius, (nose + tail) / 2});
    const Asset<PhysicsMaterial> material = PhysicsMaterial::create("Moto", 0.1f);
    // The lower value of the two surfaces counts, so a rough wall cannot raise the friction above
    // 0.1.
    material->frictionCombine = material->bounceCombine = Combine::Minimum;
    capsule->setMaterial(material);
    return capsule;
}

// Each frame is the parent of the next, so heading, wheelie and lean can be turned one at a time,
// and the model at the bottom gets all three. This has to run before any step that reads
// BikeModel, Rotator or LeanTransform.
void addFramesAndModel(BikeReferences& parts, SceneObject& root, const BikeDimensions& size) {
    parts.Rotator = node("Rotator", &root);
    parts.WheelieTransform = node("Wheelie Transform", parts.Rotator.get());
    parts.LeanTransform = node("Lean Transform", parts.WheelieTransform.get());
    parts.BikeModel = buildBikeModel(size, parts.LeanTransform.get())->transform();

    const Transform& model = *parts.BikeModel;
    parts.BodyMesh = model.findDeep(bikeNode::kBody);
    parts.BikeSteeringParent = model.findDeep(bikeNode::kSteeringParent);
    parts.BikeSteering = model.findDeep(bikeNode::kSteering);
    parts.FrontWheelParent = model.findDeep(bikeNode::kFrontWheelParent);
    parts.FrontWheel = model.findDeep(bikeNode::kFrontWheel);
    parts.RearWheelParent = model.findDeep(bikeNode::kRearWheelParent);
    parts.RearWheel = model.findDeep(bikeNode::kRearWheel);
}

// A source fixed to the rotator at `position`, fully placed in space and without any Doppler
// shift.
Ref<SoundSource> addSound(const Transform& rotator, std::string name, const std::string& clip, Vec3 position) {
    const Ref<Transform> place = node(std::move(name), &rotator);
    place->setLocalPosition(position);
    const Ref<SoundSource> source = place->add<SoundSource>();
    source->setClip(Resources::load<SoundClip>(clip));
    source->setSpatialBlend(1);
    source->setMinDistance(4);
    source->setMaxDistance(120);
    source->setDopplerLevel(0);
    return source;
}

void addSounds(BikeAudio& audio, const Transform& rotator, const BikeDimensions& size) {
    const std::string engineLoop = sounds::engineFolder(bikeTuning(size.id).engine) + "media_carga";
    audio.engineSound = addSound(rotator, "Engine Sound", engineLoop, size.swingArmPivot);
    audio.engineSound->setLooping(true);
    audio.engineSound->setPlaysOnEnable(true);
    // The loop starts with the bike but is not heard. The controller's audio still has a source
    // with a clip in it.
    audio.engineSound->setMuted(true);
    audio.gearShiftSound = addSound(rotator, "Gear Shift Sound", "Sons/Moto/marcha", size.swingArmPivot);
    audio.gearShiftSound->setVolume(0.5f);
    audio.SkidSound = addSound(rotator, "Skid Sound", "Sons/Pneus/derrapagem", size.rear.axle());
}

/// Inactive until somebody rides.
Ref<CameraController> addCameras(BrivoBikeController& bike, const BikeDimensions& size) {
    // Hangs from the rotator, above the wheelie and lean frames, so the view's target turns with
    // the bike but does not tip or lean with it.
    const Ref<Transform> target = node("Camera Target", bike.bikeReferences.Rotator.get());
    target->setLocalPosition({0, size.seat.y + 0.5f, size.seat.z});

    const Ref<SceneObject> root = SceneObject::create("Camera Controller", &bike);
    // Switched off before the camera and its controller are added, so that neither runs half set
    // up.
    root->setActive(false);
    const auto camera = node("Camera Traseira (moto)", root.get())->add<camera_rig::FreeLookCamera>();
    camera->follow = camera->lookAt = target;
    camera->priority = 20;
    // The middle ring stands back and low enough that the rear tyre clears the screen's lower edge, without tilting the
    // view onto more road than before.
    camera->orbits = {{{3, 2.2f}, {0.6f, 3.5f}, {-0.6f, 2.7f}}};
    camera->lookOffset = {0, 0.05f, 0};
    camera->tracker.positionDamping = {0.08f, 0.3f, 0.03f};
    camera->tracker.rotationDamping = 0.9f;

    const Ref<CameraController> controller = root->add<CameraController>();
    controller->cameras = {camera};
    controller->bikeController = &bike;
    // Read from the settings here, once, so the bike must be tuned already. A top speed of 60
    // gives a shake from 42 on, with an amplitude of 0.6.
    controller->speedThresholdForShake = 0.7f * bike.bikeSettings.maxSpeed;
    controller->shakeAmplitude = bike.bikeSettings.maxSpeed / 100;
    // The drive source's set of views owns the camera key.
    controller->switchCameraKey = Key::None;
    return controller;
}

// Takes the camera controller out of the references as it is at this moment, so the cameras must
// be there first. The search for the animator includes inactive objects and needs the rider's rig
// in place.
void addCrashRagdoll(BrivoBikeController& bike, Ref<SceneObject> dummy) {
    const Ref<RagdollActivator> ragdoll = bike.add<RagdollActivator>();
    ragdoll->bikeController = &bike;
    ragdoll->cameraController = bike.bikeReferences.cameraController;
    ragdoll->dummyBikeModelo = dummy;
    ragdoll->characterRagdollModelo = Resources::loadTemplate(kRiderRagdollPath);
    ragdoll->characterAnimator = bike.getInChildren<Animator>(Inactive::Include);
    bike.bikeReferences.ragdollActivator = ragdoll;
}

/// Where a rider standing on the seat puts his soles: on the saddle, between his own place and the pillion's.
void addSeatSoles(SceneObject& root, const BikeReferences& parts, const BikeDimensions& size) {
    const Vec3 middle = (size.seat + size.pillionSeat) * 0.5f;
    const auto inBody = [&](float x) {
        // Stored in the lean frame's space, so the soles follow the bike as it leans. They are
        // 0.067 to either side of the middle, 0.134 apart.
        return parts.LeanTransform->inverseTransformPoint(parts.BikeModel->transformPoint({x, middle.y, middle.z}));
    };
    const Ref<KelsaBikeIntegration::SolaDoPeNaMoto> soles = root.add<KelsaBikeIntegration::SolaDoPeNaMoto>();
    soles->Esquerda = inBody(-0.067f);
    soles->Direita = inBody(0.067f);
}

/// The rear fender that a wheelie held too high scrapes: its tip from the recipe's points, the rest measured from the
/// meshes in the pose the bike is built in.
void addFender(BrivoBikeController& bike, const BikeDimensions& size) {
    using KelsaBikeIntegration::ParaBarroDanificavel;
    const BikeReferences& parts = bike.bikeReferences;
    const Transform& model = *parts.BikeModel;
    const Ref<Transform> fender = model.findDeep(bikeNode::kRearFender);
    // Without a drawn fender nothing is added. The bounds taken further down rely on this check,
    // as they use the renderer without another.
    if (!fender || !fender->object()->get<MeshRenderer>()) return;
    ParaBarroDanificavel& pb = *fender->object()->add<ParaBarroDanificavel>();
    // Points in the fender's space are multiplied by this before they are stored. Directions are
    // not, and neither are the seat's measures, which are taken in the model's space.
    const float scale = pb.Escala();
    const auto inFender = [&](Vec3 inModel) {
        return fender->inverseTransformPoint(model.transformPoint(inModel)) * scale;
    };

    // The same points the fender's spine is swept through.
    const Vec3 tip = size.fenderTip, knee = tip + Vec3{0, 0.2f, 0.08f};
    // The start lies 0.35 of the way from knee to tip, so the tip piece is the last 0.65 of that
    // stretch: about 0.14 of its 0.215.
    const Vec3 tipEnd = inFender(tip), tipStart = inFender(lerp(knee, tip, 0.35f));
    const Vec3 axis = (tipEnd - tipStart).normalized();
    pb.eixoDaPonta = axis;
    pb.pontaNoObjeto = tipEnd;
    // Distances along the axis rather than points. The axis runs from start to end, so the end's
    // value is the greater one.
    pb.fimDaPonta = dot(tipEnd, axis);
    pb.inicioDaPonta = dot(tipStart, axis);
    const Vec3 up = fender->inverseTransformDirection(model.up());
    // Taking away the part of `up` that lies along the axis leaves the direction square to it. In
    // the bike's axes the tip points along about {0, -0.93, -0.37}, which gives {0, 0.37, -0.93}:
    // backwards and a little up. It works because the knee is set forward of the tip; on a
    // vertical axis nothing would be left to normalise.
    pb.direcaoDaDobra = (up - axis * dot(up, axis)).normalized();
    pb.camadaDoChao = GameLayer::maskOf({GameLayer::kDefault, GameLayer::kPavement});
    pb.camadaDasLascas = GameLayer::kIgnoreRaycast;

    // The seat zone is measured from the rear axle, along the bike: the cushion's length and width, and its base a
    // little into the tail's top that it sits on, so that a cut there shows foam down to it.
    const Vec3 axle = size.rear.axle();
    // Estimates from the bike's dimensions, which stand only where no drawn seat is found below.
    pb.bancoAtras = size.pillionSeat.z - 0.12f - axle.z;
    pb.bancoNaFrente = size.seat.z + 0.1f - axle.z;
    pb.baseDoBancoAtras = size.pillionSeat.y - 0.125f - axle.y;
    pb.baseDoBancoNaFrente = size.seat.y - 0.13f - axle.y;
    if (const Ref<Transform> seat = model.findDeep(bikeNode::kSeat))
        if (const Ref<MeshRenderer> drawn = seat->object()->get<MeshRenderer>()) {
            // Starting inside out makes the first vertex set both corners. The vertices are taken
            // into the model's space, because the seat may have its own position and rotation.
            Vec3 low = Vec3::one() * math::kInfinity, high = -low;
            for (const Vec3 v : drawn->mesh()->positions()) {
                const Vec3 p = model.inverseTransformPoint(seat->transformPoint(v));
                low = minEach(low, p);
                high = maxEach(high, p);
            }
            // A second pass, since the ends are known only after the first. Each end takes the
            // lowest vertex within 0.05 of it, as the underside need not be level from rear to
            // front.
            float rear = math::kInfinity, front = math::kInfinity;
            for (const Vec3 v : drawn->mesh()->positions()) {
                const Vec3 p = model.inverseTransformPoint(seat->transformPoint(v));
                if (p.z < low.z + 0.05f) rear = math::min(rear, p.y);
                if (p.z > high.z - 0.05f) front = math::min(front, p.y);
            }
            pb.bancoAtras = low.z - axle.z;
            pb.bancoNaFrente = high.z - axle.z;
            // Set 0.03 below the cushion's underside. An underside at 0.80 over an axle at 0.32
            // gives 0.45.
            pb.baseDoBancoAtras = rear - 0.03f - axle.y;
            pb.baseDoBancoNaFrente = front - 0.03f - axle.y;
            // The farther side counts: a seat from -0.12 to 0.14 gives 0.14.
            pb.meiaLarguraDoBanco = math::max(high.x, -low.x);
        }
    pb.espumaAteABase = true;

    pb.caixaDoCorpo = fender->object()->get<MeshRenderer>()->mesh()->bounds();
    // Called once the tip, the layers, the seat zone and the bounds are all filled in.
    pb.MedirParaBarro(bike);
    // Stays empty on a bike without a drawn tail, and the measuring below is still called.
    std::vector<Ref<MeshRenderer>> tail;
    if (const Ref<Transform> rabeta = model.findDeep(bikeNode::kTail))
        if (const Ref<MeshRenderer> drawn = rabeta->object()->get<MeshRenderer>()) tail.push_back(drawn);
    Vec3 where;
    std::string who;
    pb.MedirCarenagem(bike, tail, where, who);
    if (const Ref<Transform> cowl = model.findDeep(bikeNode::kSeatCowl))
        if (const Ref<MeshRenderer> drawn = cowl->object()->get<MeshRenderer>()) {
            // Entered in the list before MedirOutras is called, so that the cowl is there to be
            // measured.
            pb.outrasCarenagens.push_back({.renderer = drawn, .caiDepoisDe = 3});
            pb.MedirOutras(bike, where, who);
        }

    if (const Ref<Transform> plate = model.findDeep(bikeNode::kPlate))
        plate->object()->add<KelsaBikeIntegration::PlacaDoParaBarro>();
}

} // namespace

// Expects a root that has none of these components yet, since each step adds its own without
// looking for an earlier one.
void rigBike(SceneObject& root, const BikeDimensions& size) {
    root.setLayer(GameLayer::kBikeSolid);
    const Ref<RigidBody> body = addBody(root, size);
    BrivoBikeController& bike = *root.add<BrivoBikeController>();
    // Fills in bikeSettings, which the cameras read further down.
    tuneBike(bike, size);

    BikeReferences& parts = bike.bikeReferences;
    parts.BikeRb = body;
    addFramesAndModel(parts, root, size);
    addSeatSoles(root, parts, size);
    // The index and the dummy both get the model as it was built, before the fender and the plate
    // have their damage components added to it.
    indexBikeLods(size.id, *parts.BikeModel->object());
    const Ref<SceneObject> dummy = buildBikeDummy(*parts.BikeModel->object(), size);
    parts.collider = addCapsule(*parts.Rotator, size);
    parts.skidmarksModelo = Resources::loadTemplate(kSkidMarksPath);
    parts.tireSmokeModelo = Resources::loadTemplate(kTyreSmokePath);
    parts.cameraController = addCameras(bike, size);
    addSounds(bike.bikeAudio, *parts.Rotator, size);
    addRiderRig(bike, size);
    addCrashRagdoll(bike, dummy);
    addFender(bike, size);

    const Ref<BikeInputProvider> input = root.add<BikeInputProvider>();
    input->brivoBikeController = &bike;
    input->setDefaultInput();
    // Left off, so a bike that nobody rides does not answer to the controls until this is enabled.
    input->setEnabled(false);

    root.add<KelsaBikeIntegration::LqmBikeDriveSource>();
    root.add<KelsaBikeIntegration::TomboDaMoto>();
    root.add<KelsaBikeIntegration::RLDaMoto>();
}

} // namespace content
