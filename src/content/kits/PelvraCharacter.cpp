// The humanoid kit's character: a person with ragdoll bone bodies, weapon and spine aiming objects, a climb path,
// and the animator contract that the kit's core drives.
#include "content/kits/KitBoneBodies.h"
#include "content/kits/PelvraContent.h"
#include "content/people/People.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/kits/pelvra/AnimationListener.h"
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEquipment.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"

namespace content::pelvra {
namespace {

using namespace people;
using namespace Pelvra::Player;
using Test = AnimatorCondition::Test;

/// A climber in a field jacket, cargo trousers and boots: nobody in the town dresses so.
const Look kLook{.id = "pelvra",
                 .build = {1.0f, 1.1f},
                 .face = {.skin = Color::hex(0x9a6a4c),
                          .hair = Color::hex(0x2a1d14),
                          .haircut = Haircut::Short,
                          .beard = Beard::Stubble,
                          .eyes = Color::hex(0x3b2616)},
                 .top = {TopCut::Jacket, TopPattern::Raglan, Color::hex(0x4b5a3a), Color::hex(0x1f2420)},
                 .bottom = {BottomCut::WorkTrousers, Color::hex(0x6b5f4c), Color::hex(0x3a342b)},
                 .shoes = {ShoeKind::Boots, Color::hex(0x3b2a1c), Color::hex(0x1a1410), Color::hex(0x15120f)},
                 .extras = {.gloves = Color::hex(0x2b2b28), .watch = true}};

// The bodies the rig falls with; the hips come first, as the core takes the first for the root bone.
constexpr auto kSegments = kits::personSegments(0.26f, 0.3f, 16);

Asset<AnimationClip> clip(const std::string& name) {
    if (Asset<AnimationClip> found = Resources::load<AnimationClip>(name)) return found;
    Log::warning("The clip {} is missing; the kit's character holds still in its place", name);
    return AnimationClip::still(name, HumanPose::atEase());
}

Asset<AnimationClip> kitClip(const std::string& name) {
    return clip(kClipFolder + name);
}

/// The share of a clip's pass that each foot bears weight, for the feet's inverse kinematics: 1 while the foot is
/// within a few centimetres of its lowest, falling to 0 as it lifts. Measured on a bare body posed frame by frame.
class FootWeights {
public:
    FootWeights() : m_body(SceneObject::create("Pes do Pelvra")) {
        const Asset<HumanSkeleton> skeleton = makeAsset<HumanSkeleton>("Pelvra", HumanShape::standard());
        skeleton->createBones(*m_body->transform());
        m_poser = HumanPoser(skeleton, *m_body->transform());
    }
    ~FootWeights() { destroyNow(m_body.get()); }

    Asset<AnimationClip> onto(const Asset<AnimationClip>& clip, const std::string& name) const {
        constexpr int kSamples = 32;
        constexpr float kLift = 0.05f;
        std::array<std::array<float, kSamples + 1>, 2> heights{};
        HumanPose pose;
        for (int i = 0; i <= kSamples; ++i) {
            clip->sample(float(i) / kSamples, pose);
            m_poser.write(pose);
            heights[0][i] = m_poser.bone(HumanBone::LeftFoot).position().y;
            heights[1][i] = m_poser.bone(HumanBone::RightFoot).position().y;
        }
        std::vector<ClipCurve> curves;
        for (const int side : {0, 1}) {
            const float lowest = *std::ranges::min_element(heights[side]);
            std::vector<CurveKey> keys;
            for (int i = 0; i <= kSamples; ++i)
                keys.push_back({float(i) / kSamples, math::clamp(1 - (heights[side][i] - lowest) / kLift, 0.f, 1.f)});
            curves.push_back({side == 0 ? anim::kLeftFootCurve.hash : anim::kRightFootCurve.hash, Curve(keys)});
        }
        return AnimationClip::withCurves(*clip, name, std::move(curves));
    }

private:
    Ref<SceneObject> m_body;
    HumanPoser m_poser;
};

/// A gait played at the speed that keeps its feet on the ground at `metresPerSecond`.
BlendPoint gait(const Asset<AnimationClip>& steps, Vec2 at, float metresPerSecond, float humanScale) {
    const float pace = steps->averageVelocity().length() * humanScale;
    return {steps, at, pace > 0.01f ? metresPerSecond / pace : 1.f};
}

AnimatorState once(const std::string& name, const Asset<AnimationClip>& played, std::vector<AnimationEvent> events,
                   std::vector<AnimatorTransition> transitions) {
    return {.name = name, .clips = {{played}}, .events = std::move(events), .transitions = std::move(transitions)};
}

Asset<AnimatorGraph> buildGraph() {
    // Walking and running clips are measured on the reference body.
    constexpr float kScale = 1.1f;
    const HumanoidCore::PlayerSettings speeds;
    const FootWeights feet;
    const Asset<AnimationClip> walk = feet.onto(clip("Clips/Walk"), "Pelvra Walk");
    const Asset<AnimationClip> run = feet.onto(clip("Clips/Run"), "Pelvra Run");
    const Asset<AnimationClip> crouchWalk = feet.onto(clip("Clips/CrouchWalk"), "Pelvra Crouch Walk");

    // "State" across (0 crouched, 1 upright, 2 aiming a weapon, 3 guarding), "Move" up (0 still, 1 walk, 2 run).
    AnimatorState grounded{.name = "Grounded",
                           .clips = {{feet.onto(clip("Clips/CrouchIdle"), "Pelvra Crouch Idle"), {0, 0}},
                                     gait(crouchWalk, {0, 1}, speeds.crouchSpeed, kScale),
                                     gait(crouchWalk, {0, 2}, speeds.crouchSpeed * 1.3f, kScale),
                                     {feet.onto(clip("Clips/Idle1"), "Pelvra Idle"), {1, 0}},
                                     gait(walk, {1, 1}, speeds.walkSpeed, kScale),
                                     gait(run, {1, 2}, speeds.runSpeed, kScale),
                                     // Aiming, his arms are the upper body layer's; the legs walk slowly.
                                     {clip("Clips/Idle1"), {2.5f, 0}},
                                     gait(walk, {2.5f, 1}, speeds.aimWalkSpeed, kScale),
                                     gait(walk, {2.5f, 2}, speeds.aimWalkSpeed, kScale)},
                           .blendX = anim::kState,
                           .blendY = anim::kMove,
                           .transitions = {{"Punch 1", {{anim::kCanAttack}}, 0.08f},
                                           {"Jump Up", {{anim::kJumpStanding}}, 0.1f},
                                           {"Jump Forward", {{anim::kJumpForward}}, 0.1f},
                                           {"Falling", {{anim::kGrounded, Test::Equal, 0}}, 0.3f}}};

    const std::vector<AnimatorTransition> landing{{"Landing", {{anim::kGrounded}}, 0.08f, 0.3f}};
    AnimatorState jumpUp = once("Jump Up", clip("Clips/Jump"), {{0.02f, anim::kJump}}, landing);
    jumpUp.transitions.push_back({"Falling", {}, 0.2f, 0.95f});
    AnimatorState jumpForward = once("Jump Forward", clip("Clips/Jump"), {}, landing);
    jumpForward.transitions.push_back({"Falling", {}, 0.2f, 0.95f});

    // The path is started by the climb itself and again here, harmlessly; should a step be missed, its reset at the
    // end still gives him his body back.
    const std::vector<AnimationEvent> climbEvents{{0, anim::kPlayPathMaker},
                                                  {0.24f, anim::kNextClimbState},
                                                  {0.66f, anim::kNextClimbState},
                                                  {0.93f, anim::kNextClimbState},
                                                  {0.96f, anim::kResetPathMaker}};

    const auto punch = [&](int stage, const char* next, AnimationId nextBool) {
        // Each blow lands at the 40 % of its clip where the arm or the leg is out.
        AnimatorState state =
            once("Punch " + std::to_string(stage), kitClip("Punch" + std::to_string(stage)),
                 {{0.4f, stage == 3 ? anim::kKickHit : anim::kPunchHit}, {0.9f, anim::kResetAttackState}}, {});
        if (next) state.transitions.push_back({next, {{nextBool}}, 0.08f, 0.55f});
        state.transitions.push_back({"Grounded", {}, 0.15f, 0.93f});
        return state;
    };

    AnimatorLayer base{
        .name = "Base Layer",
        .states = {grounded,
                   jumpUp,
                   jumpForward,
                   {.name = "Falling",
                    .clips = {{clip("Clips/Fall")}},
                    .transitions = {{"Landing", {{anim::kGrounded}}, 0.08f}}},
                   once("Landing", clip("Clips/Land"), {}, {{"Grounded", {}, 0.15f, 0.5f}}),
                   once("Climb", kitClip("Climb"), climbEvents, {{"Grounded", {}, 0.25f, 0.97f}}),
                   {.name = "Swim",
                    .clips = {{kitClip("Tread"), {0, 0}}, {kitClip("Swim"), {0, 1}}, {kitClip("Swim"), {0, 2}}},
                    .blendX = 0,
                    .blendY = anim::kMove,
                    .transitions = {{"Grounded", {{anim::kSwimming, Test::Equal, 0}}, 0.35f}}},
                   once("Get Up Front", kitClip("GetUpFront"), {}, {{"Grounded", {}, 0.25f, 0.96f}}),
                   once("Get Up Back", clip("Clips/GetUp"), {}, {{"Grounded", {}, 0.25f, 0.96f}}),
                   punch(1, "Punch 2", anim::kCanAttackCombo),
                   punch(2, "Punch 3", anim::kCanAttackComboFinish),
                   punch(3, nullptr, 0)},
        .fromAnyState = {{"Climb", {{anim::kClimb}}, 0.15f},
                         {"Swim", {{anim::kSwimming}, {anim::kClimb, Test::Equal, 0}}, 0.3f}}};
    // The swim is left only for "Grounded"; the others may not take it back.
    for (AnimatorState& state : base.states)
        if (state.name == "Swim")
            for (AnimatorTransition& way : state.transitions) way.after = std::nullopt;

    // Emotes lay their clips over the body on this layer, whose weight they drive.
    AnimatorLayer emotes{
        .name = "Emotes", .states = emoteStates(), .mask = BodyMask::from(HumanBone::Spine), .weight = 0};

    // Above the hips while aiming: a two-handed aim with a weapon, the guard without one.
    const AnimatorCondition upright{anim::kState, Test::Less, 1.5f};
    const AnimatorCondition armed{anim::kState, Test::Greater, 1.5f}, unarmed{anim::kState, Test::Greater, 2.5f};
    const AnimatorCondition notUnarmed{anim::kState, Test::Less, 2.5f};
    AnimatorLayer upper{.name = "Upper Body",
                        .states = {{.name = "Relaxed",
                                    .transitions = {{"Guard", {unarmed}, 0.15f}, {"Aim", {armed, notUnarmed}, 0.15f}}},
                                   {.name = "Aim",
                                    .clips = {{kitClip("AimIdle")}},
                                    .transitions = {{"Relaxed", {upright}, 0.2f}, {"Guard", {unarmed}, 0.15f}}},
                                   {.name = "Guard",
                                    .clips = {{kitClip("GuardIdle")}},
                                    .transitions = {{"Relaxed", {upright}, 0.2f}, {"Aim", {notUnarmed}, 0.15f}}}},
                        .mask = BodyMask::from(HumanBone::Spine)};

    std::vector<AnimatorParameter> parameters{
        {"Move"},
        {"Climb", ParameterKind::Trigger},
        {"AxisX"},
        {"AxisY"},
        {"Grounded", ParameterKind::Bool, 1},
        {"Speed", ParameterKind::Float, 1},
        {"HoldingWeapon", ParameterKind::Bool},
        {"State", ParameterKind::Float, 1},
        {"Jump Forward", ParameterKind::Trigger},
        {"Jump Standing", ParameterKind::Trigger},
        {"CanAttack", ParameterKind::Bool},
        {"CanAttackCombo", ParameterKind::Bool},
        {"CanAttackComboFinish", ParameterKind::Bool},
        {"Swimming", ParameterKind::Bool},
        {"LeftFootCurve", ParameterKind::Float, 1},
        {"RightFootCurve", ParameterKind::Float, 1},
    };
    return makeAsset<AnimatorGraph>(kGraphPath, std::move(parameters),
                                    std::vector{std::move(base), std::move(emotes), std::move(upper)});
}

} // namespace

Ref<SceneObject> buildHumanoid(const people::Look& look, const char* name) {
    const Ref<SceneObject> root = SceneObject::create(name);
    root->setTag("Player");
    const Ref<SceneObject> model = people::createPerson(look, people::modelPerson(look));
    model->transform()->setParent(root->transform(), Keep::Local);
    model->setName("Modelo");
    model->setTag("Player");
    model->setLayerRecursively(GameLayer::kHumanoid);

    const Ref<Animator> animator = model->get<Animator>();
    animator->setGraph(Resources::load<AnimatorGraph>(kGraphPath));

    const Ref<RigidBody> body = model->add<RigidBody>();
    // The kit's buoyancy and jumps are reckoned for a body of one kilogram.
    body->setMass(1);
    body->setUsesGravity(false);
    body->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
    body->setInterpolated(true);
    body->setContinuous(true);
    const Ref<CapsuleCollider> capsule = model->add<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});
    const auto skin = PhysicsMaterial::create("Pelvra", 0);
    skin->frictionCombine = Combine::Minimum;
    capsule->setMaterial(skin);

    const Ref<TransformPathMaker> path = model->add<TransformPathMaker>();
    path->reference = model->transform();
    path->points = {{0, 0, 0.15f}, {0, 0, 1}, {0, 0, 1}};
    path->pointsTime = {50, 1, 1};

    std::vector<Ref<RigidBody>> bones = kits::addBoneBodies(*animator, kSegments, 0.11f);
    for (const Ref<RigidBody>& bone : bones) bone->object()->setLayer(GameLayer::kIgnoreRaycast);

    const Ref<Transform> chest = animator->bone(HumanBone::Chest);
    const Ref<SceneObject> aimHelper = SceneObject::create("aimHelper", chest.get());
    // At the shoulders' height, so that the aiming presets bring a weapon up to the hands of the aim.
    aimHelper->transform()->setLocalPose({0, 0.32f, 0}, Quat::identity());

    const Ref<HumanoidCore> core = root->add<HumanoidCore>();
    core->groundLayers = GameLayer::kStopsWalkers & ~Layers::bit(GameLayer::kIgnoreRaycast);
    core->detectableLayers = Layers::bit(GameLayer::kWater);
    core->upwardsSensorLayerMask = GameLayer::kStopsWalkers | Layers::bit(GameLayer::kWater);
    core->playerAnimator = animator;
    core->transformToRotate = model->transform();
    core->aimHelper = aimHelper->transform();
    core->aimHelperSpine = chest;
    core->boneRb = bones;
    core->hipsParent = animator->bone(HumanBone::Hips)->parent();
    // Floating with his chin clear of the water, the feet 1.5 m under it.
    core->advancedSettings.swimBuoyancyCentreOffset = {0, 1.95f, 0};
    core->advancedSettings.swimAudio = Resources::load<SoundClip>("Kits/Pelvra/Sons/Nado");
    core->advancedSettings.splashAudio = Resources::load<SoundClip>("Kits/Pelvra/Sons/Mergulho");
    // On the model, which is what moves; the root stays where he was put.
    const Ref<SoundSource> voice = model->add<SoundSource>();
    voice->setSpatialBlend(1);
    voice->setMinDistance(2);
    voice->setMaxDistance(30);
    core->audioSource = voice;

    const Ref<HumanoidRagdoll> ragdoll = root->add<HumanoidRagdoll>();
    ragdoll->humanoidCore = core;
    core->humanoidRagdoll = ragdoll;
    const Ref<IKControl> ik = model->add<IKControl>();
    ik->humanoidCore = core;
    ik->head = animator->bone(HumanBone::Head);
    ik->environmentLayer = core->groundLayers;
    core->ikControl = ik;
    model->add<AnimationListener>();

    root->add<HumanoidInventory>();
    root->add<HumanoidHealth>();
    root->add<HumanoidEquipment>();
    return root;
}

namespace {

Ref<SceneObject> buildCharacter() {
    const Ref<SceneObject> root = buildHumanoid(kLook, "Pelvra");
    const Ref<HumanoidCore> core = root->get<HumanoidCore>();
    const Ref<ThirdPersonControls> controls = root->add<ThirdPersonControls>();
    controls->humanoidCore = core;
    controls->humanoidEquipment = root->get<HumanoidEquipment>();
    equipCharacter(root, core->transformToRotate->object());
    return root;
}

Ref<SceneObject> buildCameraRig() {
    const Ref<SceneObject> rig = SceneObject::create("Camera do Pelvra");
    const Ref<SceneObject> yaw = SceneObject::create("Pivo horizontal", rig.get());
    const Ref<SceneObject> pitch = SceneObject::create("Pivo vertical", yaw.get());
    const Ref<SceneObject> eye = SceneObject::create("Camera", pitch.get());
    eye->setTag(engine::Camera::kMainTag);
    eye->transform()->setLocalPosition({0.5f, 0, -2});
    const Ref<engine::Camera> camera = eye->add<engine::Camera>();
    camera->fieldOfView = 60;
    // Pulled in against a wall behind him it sits at his back: what of him lies that near is left undrawn.
    camera->nearPlane = 0.25f;
    const Ref<Pelvra::Camera::CameraCore> core = rig->add<Pelvra::Camera::CameraCore>();
    core->cameraPivot = {yaw->transform(), pitch->transform()};
    core->collisionLayers = GameLayer::kStopsWalkers & ~Layers::bit(GameLayer::kIgnoreRaycast);
    core->useTargetOffset = true;
    return rig;
}

} // namespace

void defineCharacter() {
    Resources::define<AnimatorGraph>(kGraphPath, buildGraph);
    Resources::defineTemplate(kCharacterPath, buildCharacter);
    Resources::defineTemplate(kCameraRigPath, buildCameraRig);
}

} // namespace content::pelvra
