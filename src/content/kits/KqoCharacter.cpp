// The on-foot kit's character: a person in a plate carrier with bone bodies for his ragdoll and hit boxes, a pistol, a
// rifle and a machete, the animator that his brain feeds, and the camera rig that follows him.
#include "content/kit/CornerShading.h"
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Shapes.h"
#include "content/kits/KitBoneBodies.h"
#include "content/kits/KqoContent.h"
#include "content/kits/KqoIcons.h"
#include "content/people/People.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TemplateUse.h"
#include "game/boot/sound/Som.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoCrosshair.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoMeleeWeapon.h"
#include "game/kits/kqo/core/KqoRagdoller.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/fx/DamageableBody.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

namespace content::kqo {
namespace {

using namespace people;
using namespace KqoTPS;
using Test = AnimatorCondition::Test;

/// Olive field shirt, dark plate carrier over it, tan cargo trousers, black boots and gloves.
const Look kLook{.id = "kqo",
                 .build = {0.98f, 1.1616f},
                 .face = {.skin = Color::hex(0x7a5238),
                          .hair = Color::hex(0x1b1410),
                          .haircut = Haircut::Fade,
                          .beard = Beard::Goatee,
                          .eyes = Color::hex(0x2e1d12)},
                 .top = {TopCut::LongSleeves, TopPattern::Raglan, Color::hex(0x55603f), Color::hex(0x2a2e26)},
                 .bottom = {BottomCut::WorkTrousers, Color::hex(0x8a7a5c), Color::hex(0x4d4536)},
                 .shoes = {ShoeKind::Boots, Color::hex(0x1e1c1a), Color::hex(0x121110), Color::hex(0x0d0c0b)},
                 .extras = {.hat = Hat::Cap,
                            .hatColor = Color::hex(0x2f3428),
                            .hatTrim = Color::hex(0x1f221b),
                            .gloves = Color::hex(0x1c1c1c),
                            .watch = true}};

// Hips first: the ragdoll pushes the first body.
constexpr auto kSegments = kits::personSegments(0.28f, 0.32f, 18);

/// What blows land on: the world, bodies' capsules and their hit boxes.
constexpr LayerMask kStruck =
    GameLayer::kStopsWalkers | Layers::bit(GameLayer::kIgnoreRaycast) | Layers::bit(GameLayer::kCharacter);

// Every clip the graph uses passes through here, so a name that fails to load becomes a still pose
// under the same name rather than a null. That matters to gait(), which dereferences the clip
// straight away. The cost of a missing clip is a warning and a stiff character, not a graph that
// fails to build.
Asset<AnimationClip> clip(const std::string& name) {
    if (Asset<AnimationClip> found = Resources::load<AnimationClip>(name)) return found;
    Log::warning("[Kqo] The clip {} is missing; the character holds still in its place", name);
    return AnimationClip::still(name, HumanPose::atEase());
}

// Takes a bare clip name and adds the kit's folder, while clip() wants the whole path. Passing a
// full path here would put the folder in twice.
Asset<AnimationClip> kitClip(const std::string& name) {
    return clip(kClipFolder + name);
}

/// A gait played at the rate that keeps its feet on the ground at `metresPerSecond`.
BlendPoint gait(const Asset<AnimationClip>& steps, float at, float metresPerSecond, float humanScale) {
    const float pace = steps->averageVelocity().length() * humanScale;
    return {steps, {at, 0}, pace > 0.01f ? metresPerSecond / pace : 1.f};
}

/// The clips that make one kind of walker: a person, or the walking dead.
struct Gaits {
    // The name the finished graph asset is given; defineCharacter() passes the same path it
    // registers the graph under.
    std::string path;
    // The two groups are written differently: idle, walk and run go to clip() as whole paths,
    // while jab and cross go to kitClip() as bare names. Mixing them up makes the load fail and
    // leaves a still pose.
    std::string idle, walk, run, jab, cross;
};

// Builds two layers from one set of parameters: a base layer for the whole body and an upper one
// masked from the spine up, so that he can aim or reload while his legs keep walking. Persons and
// the walking dead share all the states and differ only in the clips that Gaits names.
Asset<AnimatorGraph> buildGraph(const Gaits& gaits) {
    // A default-made brain, read only for its speeds. The blend points below sit at these
    // defaults, so changing them there moves the points in both graphs.
    const CharacterBrain::KqoCharacterBrain speeds;
    const float scale = kLook.build.humanScale;
    const Asset<AnimationClip> walk = clip(gaits.walk), run = clip(gaits.run), crouchWalk = clip("Clips/CrouchWalk");
    // The flags come in opposite pairs, one test for set and one for equal to 0. States that lead
    // to each other use opposite halves of a pair, so that one flag cannot send him back and forth
    // between them.
    const AnimatorCondition crouched{"Crouched"}, standing{"Crouched", Test::Equal, 0};
    const AnimatorCondition prone{"Prone"}, notProne{"Prone", Test::Equal, 0};
    const AnimatorCondition airborne{"Grounded", Test::Equal, 0}, grounded{"Grounded"};
    const AnimatorCondition driving{"Driving"}, walking{"Driving", Test::Equal, 0};

    // Blends idle, walk and run along Speed, with idle at 0 and each gait at the speed it was
    // paced for. When walk and run are the same clip, as for the walking dead, the two points
    // still differ in playback rate. Of the base layer's states this alone leads to Jump, so he
    // cannot jump while crouched or lying.
    AnimatorState locomotion{.name = "Locomotion",
                             .clips = {{clip(gaits.idle), {0, 0}},
                                       gait(walk, speeds.WalkSpeed, speeds.WalkSpeed, scale),
                                       gait(run, speeds.RunSpeed, speeds.RunSpeed, scale)},
                             .blendX = "Speed",
                             .transitions = {{"Driving", {driving}, 0.2f},
                                             {"Prone", {prone}, 0.35f},
                                             {"Crouch", {crouched}, 0.25f},
                                             {"Jump", {{"Jump"}}, 0.1f},
                                             {"Falling", {airborne}, 0.35f}}};
    // Standing up needs both Crouched and Prone clear. Testing Crouched alone would also match a
    // man going from a crouch to the ground, and would offer him Locomotion as well as Prone.
    AnimatorState crouch{
        .name = "Crouch",
        .clips = {{clip("Clips/CrouchIdle"), {0, 0}}, gait(crouchWalk, speeds.CrouchSpeed, speeds.CrouchSpeed, scale)},
        .blendX = "Speed",
        .transitions = {{"Driving", {driving}, 0.2f},
                        {"Prone", {prone}, 0.35f},
                        {"Locomotion", {standing, notProne}, 0.25f},
                        {"Falling", {airborne}, 0.35f}}};
    // Crawling moves him a hand's reach a cycle.
    AnimatorState lying{.name = "Prone",
                        .clips = {{kitClip("ProneIdle"), {0, 0}}, {kitClip("ProneCrawl"), {speeds.ProneSpeed, 0}}},
                        .blendX = "Speed",
                        .transitions = {{"Driving", {driving}, 0.2f},
                                        {"Crouch", {notProne, crouched}, 0.4f},
                                        {"Locomotion", {notProne, standing}, 0.45f}}};
    // The last number of a transition is the share of the clip that must have played first.
    // Landing waits for 0.35 because Grounded may still be set in the first moments of a jump,
    // which would otherwise end it at take-off. If he is still in the air at 0.95, he goes over to
    // Falling.
    AnimatorState jump{.name = "Jump",
                       .clips = {{clip("Clips/Jump")}},
                       .transitions = {{"Landing", {grounded}, 0.1f, 0.35f}, {"Falling", {}, 0.2f, 0.95f}}};
    // Needs no wait like Jump's: he enters it already off the ground, so the first Grounded is a
    // real touchdown.
    AnimatorState falling{
        .name = "Falling", .clips = {{clip("Clips/Fall")}}, .transitions = {{"Landing", {grounded}, 0.08f}}};
    // Has no condition, only a wait: half the landing clip plays and then he is back in
    // Locomotion, which sorts out crouching, lying or driving from there.
    AnimatorState landing{
        .name = "Landing", .clips = {{clip("Clips/Land")}}, .transitions = {{"Locomotion", {}, 0.15f, 0.5f}}};
    // Left only when Driving clears, and then by way of Locomotion, even if other flags were set
    // while he sat.
    AnimatorState seated{
        .name = "Driving", .clips = {{clip("Clips/CarDrive")}}, .transitions = {{"Locomotion", {walking}, 0.25f}}};
    AnimatorLayer base{.name = "Base Layer", .states = {locomotion, crouch, lying, jump, falling, landing, seated}};

    // Above the hips: the held item's pose, the aim, the reload, the blows.
    const AnimatorCondition aiming{"FireMode"}, lowered{"FireMode", Test::Equal, 0};
    // ItemPose holds whole numbers in a float: 1 for the pistol and 2 for the rifle. The limits
    // for empty hands and the blade lie halfway between, so 0 falls under 0.5 and 3 rises over
    // 2.5, and no value fits two of these tests.
    const AnimatorCondition pistol{"ItemPose", Test::Equal, 1}, rifle{"ItemPose", Test::Equal, 2};
    const AnimatorCondition emptyHanded{"ItemPose", Test::Less, 0.5f}, blade{"ItemPose", Test::Greater, 2.5f};
    const AnimatorCondition notReloading{"Reload", Test::Equal, 0}, reloading{"Reload"};
    // Required by every way in from any state on the upper layer. Together with putAway, which
    // leads out on Prone or Driving, it keeps the arms with the base layer's crawl or wheel clip
    // for as long as he lies or drives.
    const AnimatorCondition upright{"Prone", Test::Equal, 0}, seatedNot{"Driving", Test::Equal, 0};
    // The ways out shared by the four gun poses. Each is the reverse of something the matching way
    // in demands, so a pose left through here is not taken up again on the next update. Give a new
    // gun pose both halves.
    const std::vector<AnimatorTransition> putAway{{"Relaxed", {emptyHanded}, 0.2f},
                                                  {"Relaxed", {blade}, 0.2f},
                                                  {"Relaxed", {prone}, 0.2f},
                                                  {"Relaxed", {driving}, 0.1f}};
    const auto pose = [&](const char* name, const char* clipName) {
        return AnimatorState{.name = name, .clips = {{kitClip(clipName)}}, .transitions = putAway};
    };
    // A clip that plays through once: with no condition to meet, it goes back to Relaxed after
    // 0.92 of its length, fading over the time given.
    const auto once = [&](const char* name, const char* clipName, float fade) {
        return AnimatorState{
            .name = name, .clips = {{kitClip(clipName)}}, .transitions = {{"Relaxed", {}, fade, 0.92f}}};
    };
    // Punches chain: a second Punch once 0.45 of the jab has played goes to Cross, and Cross leads
    // back to Jab the same way. The link is put in front of the exit to Relaxed that once() wrote.
    // Without another Punch, that exit ends the chain.
    AnimatorState jab = once("Jab", gaits.jab.c_str(), 0.15f);
    jab.transitions.insert(jab.transitions.begin(), {"Cross", {{"Punch"}}, 0.08f, 0.45f});
    AnimatorState cross = once("Cross", gaits.cross.c_str(), 0.15f);
    cross.transitions.insert(cross.transitions.begin(), {"Jab", {{"Punch"}}, 0.08f, 0.45f});
    // Relaxed has no clip, so it is the state in which this layer adds no pose of its own. Flinch,
    // reload and blows stand ahead of the gun poses in the any-state list. For a given gun,
    // FireMode picks exactly one of Aim and Ready, and both need Reload clear so that they do not
    // cut into the reload clip. Reload ends when its flag clears or when the clip is nearly
    // through, whichever comes first.
    AnimatorLayer upper{.name = "Upper Body",
                        .states = {{.name = "Relaxed"},
                                   pose("PistolReady", "PistolReady"),
                                   pose("PistolAim", "PistolAim"),
                                   pose("RifleReady", "RifleReady"),
                                   pose("RifleAim", "RifleAim"),
                                   {.name = "Reload",
                                    .clips = {{kitClip("PistolReload")}},
                                    .transitions = {{"Relaxed", {notReloading}, 0.2f}, {"Relaxed", {}, 0.2f, 0.98f}}},
                                   jab,
                                   cross,
                                   once("Slash", "Slash", 0.2f),
                                   once("Flinch", "Flinch", 0.2f)},
                        .fromAnyState = {{"Flinch", {{"Hit"}, upright, seatedNot}, 0.05f},
                                         {"Reload", {reloading, upright, seatedNot}, 0.15f},
                                         {"Slash", {{"MeleeAttack"}, upright, seatedNot}, 0.06f},
                                         {"Jab", {{"Punch"}, emptyHanded, upright, seatedNot}, 0.06f},
                                         {"PistolAim", {pistol, aiming, notReloading, upright, seatedNot}, 0.12f},
                                         {"PistolReady", {pistol, lowered, notReloading, upright, seatedNot}, 0.25f},
                                         {"RifleAim", {rifle, aiming, notReloading, upright, seatedNot}, 0.12f},
                                         {"RifleReady", {rifle, lowered, notReloading, upright, seatedNot}, 0.25f}},
                        .mask = BodyMask::from(HumanBone::Spine)};

    // The conditions and blends above find these by their text, so a name must be changed in both
    // places. Grounded starts at 1: starting at 0 it would satisfy the airborne test, and a newly
    // made character would drop into Falling before his brain had written anything.
    std::vector<AnimatorParameter> parameters{
        {"Speed"},
        {"Horizontal"},
        {"Vertical"},
        {"IdleTurn"},
        {"ItemPose"},
        {"Grounded", ParameterKind::Bool, 1},
        {"Crouched", ParameterKind::Bool},
        {"Prone", ParameterKind::Bool},
        {"Running", ParameterKind::Bool},
        {"FireMode", ParameterKind::Bool},
        {"ItemEquiped", ParameterKind::Bool},
        {"Reload", ParameterKind::Bool},
        {"Driving", ParameterKind::Bool},
        {"Dead", ParameterKind::Bool},
        {"Jump", ParameterKind::Trigger},
        {"Punch", ParameterKind::Trigger},
        {"MeleeAttack", ParameterKind::Trigger},
        {"WeaponSwitch", ParameterKind::Trigger},
        {"Hit", ParameterKind::Trigger},
    };
    return makeAsset<AnimatorGraph>(gaits.path, std::move(parameters), std::vector{std::move(base), std::move(upper)});
}

// The weapons, modelled along +z with their grip at the origin and their top up.

constexpr Color kPolymer = Color::hex(0x1d1e20), kSteel = Color::hex(0x34373b), kDarkSteel = Color::hex(0x232528);
constexpr Color kTan = Color::hex(0x9c8762), kBlade = Color::hex(0xb9bcbf), kRubber = Color::hex(0x151515);

Asset<Mesh> pistolMesh() {
    MeshBuilder gun;
    // Slide, with its serrations and sights.
    gun.add(box({0.03f, 0.032f, 0.19f}, 0.004f).tint(kSteel).move({0, 0.058f, 0.04f}));
    // Each groove is 2 mm wider than the slide, so it stands out 1 mm on either side instead of
    // lying in the same plane and flickering. The six run from z -0.035 to 0.
    for (int groove = 0; groove < 6; ++groove)
        gun.add(box({0.032f, 0.026f, 0.003f}).tint(kDarkSteel).move({0, 0.058f, -0.035f + 0.007f * float(groove)}));
    // Both sights are centred at 0.078 and 0.008 high, so their undersides meet the slide's top at
    // 0.058 + 0.016 = 0.074.
    gun.add(box({0.006f, 0.008f, 0.008f}).tint(kDarkSteel).move({0, 0.078f, 0.126f}));
    gun.add(box({0.02f, 0.008f, 0.01f}).tint(kDarkSteel).move({0, 0.078f, -0.045f}));
    // Frame and dust cover, the muzzle under the slide's nose.
    gun.add(box({0.028f, 0.022f, 0.17f}, 0.003f).tint(kPolymer).move({0, 0.033f, 0.035f}));
    // Starts inside the slide and ends at 0.137, 2 mm beyond its nose, so the dark disc shows at
    // the front.
    gun.add(cylinder({0, 0.058f, 0.133f}, {0, 0.058f, 0.137f}, 0.0065f, 10).tint(kRubber));
    // The grip, raked back, with its texture and the magazine's base.
    MeshBuilder grip = box({0.03f, 0.11f, 0.048f}, 0.006f).tint(kPolymer);
    // The grip's parts are put together upright around its own centre and only then raked and
    // moved as one, which keeps texture and base in line with it. Rotation turns about the origin,
    // so moving first would swing the grip away from the frame.
    grip.add(box({0.032f, 0.07f, 0.035f}).tint(kRubber).move({0, -0.005f, -0.004f}));
    grip.add(box({0.031f, 0.012f, 0.05f}, 0.002f).tint(kDarkSteel).move({0, -0.06f, 0.002f}));
    gun.add(grip.rotate(-16, 0, 0).move({0, -0.02f, -0.012f}));
    // Trigger guard and trigger.
    gun.add(box({0.008f, 0.006f, 0.05f}).tint(kPolymer).move({0, -0.005f, 0.045f}));
    gun.add(box({0.008f, 0.026f, 0.006f}).tint(kPolymer).move({0, 0.009f, 0.07f}));
    gun.add(box({0.005f, 0.018f, 0.004f}).tint(kDarkSteel).rotate(-12, 0, 0).move({0, 0.012f, 0.035f}));
    // Comes last, once the whole gun is in one mesh, so that the shading can take account of how
    // its parts lie against each other.
    bakeCornerShading(gun);
    return toMesh(gun, "Pistola do kit");
}

// Built to the same rule as the pistol: grip at the origin, muzzle along +z. The parts join end to
// end: the upper receiver runs from z -0.07 to 0.19, the handguard from there to 0.49, then the
// barrel to 0.62 and the brake to 0.67.
Asset<Mesh> rifleMesh() {
    MeshBuilder gun;
    // Upper receiver with its rail, lower receiver, magazine well.
    gun.add(box({0.046f, 0.055f, 0.26f}, 0.004f).tint(kTan).move({0, 0.05f, 0.06f}));
    // Teeth 1 cm long at a spacing of 2 cm leave gaps as long as the teeth, which reads as a rail.
    for (int slot = 0; slot < 14; ++slot)
        gun.add(box({0.024f, 0.008f, 0.01f}).tint(kDarkSteel).move({0, 0.081f, -0.05f + 0.02f * float(slot)}));
    gun.add(box({0.042f, 0.045f, 0.16f}, 0.004f).tint(kTan).move({0, 0.005f, 0.04f}));
    // Curved magazine.
    for (int piece = 0; piece < 8; ++piece) {
        // The tilt grows evenly while the forward shift grows with the square, so the pieces
        // follow a curve. The last, piece 7, is tilted 24.5 degrees at y -0.177 and z 0.085 +
        // 0.0016 * 49 = 0.163. Pieces 0.032 high set 0.021 apart overlap, which closes the gaps
        // that the bending would open.
        const float bend = 3.5f * float(piece);
        gun.add(box({0.026f, 0.032f, 0.066f}, 0.002f)
                    .tint(kPolymer)
                    .rotate(-bend, 0, 0)
                    .move({0, -0.03f - 0.021f * float(piece), 0.085f + 0.0016f * float(piece * piece)}));
    }
    // Pistol grip and trigger guard.
    gun.add(box({0.03f, 0.09f, 0.04f}, 0.006f).tint(kPolymer).rotate(-20, 0, 0).move({0, -0.035f, -0.02f}));
    gun.add(box({0.008f, 0.005f, 0.06f}).tint(kPolymer).move({0, -0.03f, 0.03f}));
    // Handguard with its vents, barrel, muzzle brake and front sight.
    gun.add(box({0.05f, 0.05f, 0.3f}, 0.008f).tint(kTan).move({0, 0.048f, 0.34f}));
    // The vents are thin plates set across the handguard's side faces at x 0.025 either way, and
    // they stand out by 1.5 mm so that they are not hidden in it.
    for (int vent = 0; vent < 6; ++vent)
        for (const float x : {-0.0255f, 0.0255f})
            gun.add(box({0.002f, 0.018f, 0.03f}).tint(kDarkSteel).move({x, 0.045f, 0.24f + 0.04f * float(vent)}));
    gun.add(cylinder({0, 0.05f, 0.49f}, {0, 0.05f, 0.62f}, 0.0085f, 12).tint(kDarkSteel));
    gun.add(cylinder({0, 0.05f, 0.62f}, {0, 0.05f, 0.67f}, 0.013f, 8).tint(kSteel));
    gun.add(box({0.008f, 0.04f, 0.012f}).tint(kDarkSteel).move({0, 0.095f, 0.47f}));
    // Red-dot sight on the rail.
    gun.add(box({0.032f, 0.03f, 0.05f}, 0.004f).tint(kRubber).move({0, 0.1f, 0.05f}));
    gun.add(cylinder({0, 0.108f, 0.02f}, {0, 0.108f, 0.08f}, 0.016f, 14).tint(kDarkSteel));
    // Buffer tube and collapsible stock with its butt pad.
    gun.add(cylinder({0, 0.045f, -0.07f}, {0, 0.045f, -0.24f}, 0.016f, 12).tint(kDarkSteel));
    gun.add(box({0.04f, 0.07f, 0.16f}, 0.008f).tint(kTan).move({0, 0.03f, -0.2f}));
    gun.add(box({0.042f, 0.11f, 0.02f}, 0.006f).tint(kRubber).move({0, 0.02f, -0.285f}));
    bakeCornerShading(gun);
    return toMesh(gun, "Fuzil do kit");
}

Asset<Mesh> macheteMesh() {
    MeshBuilder blade;
    // Handle with its scales and rivets, a small guard, and the long blade widening to its tip.
    blade.add(box({0.026f, 0.032f, 0.13f}, 0.008f).tint(kRubber).move({0, 0, -0.01f}));
    // The rivets are pins right through the handle, 0.03 long in 0.026 of width, so 2 mm shows at
    // each side.
    for (const float z : {-0.04f, 0.02f}) blade.add(cylinder({-0.015f, 0, z}, {0.015f, 0, z}, 0.004f, 8).tint(kBlade));
    blade.add(box({0.03f, 0.05f, 0.01f}, 0.002f).tint(kDarkSteel).move({0, 0.004f, 0.06f}));
    MeshBuilder steel;
    // The outline is drawn lying along x, from the guard at 0 to the tip at 0.44, and given 4 mm
    // of thickness.
    steel.add(prism({{0, -0.012f}, {0.4f, -0.03f}, {0.44f, 0.0f}, {0.42f, 0.03f}, {0, 0.016f}}, -0.002f, 0.002f)
                  .tint(kBlade));
    // The first turn brings the blade's length from x onto z, the way all the weapons point, and
    // the second rolls it about that length. The order matters, since both turn about the fixed
    // origin. The move then sets its root against the guard's front face at 0.06 + 0.005 = 0.065.
    steel.rotate(0, -90, 0).rotate(0, 0, 90).move({0, 0.005f, 0.065f});
    blade.add(steel);
    bakeCornerShading(blade);
    return toMesh(blade, "Facao do kit");
}

/// A brief yellow flash and a star of light at the muzzle, hidden between shots.
Ref<SceneObject> muzzleFlash(const SceneEntity* parent, Vec3 at) {
    // Picture and light sit on the same object, so switching that one object on or off shows or
    // hides both.
    const Ref<SceneObject> flash = SceneObject::create("Clarao", parent);
    flash->transform()->setLocalPosition(at);
    MeshBuilder star;
    // Each bar reaches out to both sides of the centre, so three of them, at 0, 60 and 120
    // degrees, make a star of six points.
    for (int blade = 0; blade < 3; ++blade)
        star.add(box({0.09f, 0.012f, 0.001f}).rotate(0, 0, 60.f * float(blade)).tint(Color::hex(0xfff2b0)));
    star.add(cone({0, 0, 0}, {0, 0, 0.09f}, 0.022f, 0.0f, 8).tint(Color::hex(0xffc861)));
    Asset<Material> glow = Material::unlit("Clarao do tiro", Color::white());
    // Additive blending lets the flash only brighten what is behind it. Shadows are off because a
    // glow should cast none.
    glow->makeTransparent(BlendMode::Additive);
    MeshRenderer::addTo(*flash, toMesh(star, "Clarao do tiro"), {glow})->setShadowMode(ShadowMode::Off);
    const Ref<Light> light = flash->add<Light>();
    light->type = LightType::Point;
    light->color = Color::hex(0xffc875);
    light->intensity = 3;
    light->range = 4;
    flash->setActive(false);
    return flash;
}

// Fully positional sound that carries from 3 m out to 80 m. The machete uses it as well, for its
// swing and hit.
Ref<SoundSource> gunVoice(SceneObject& gun) {
    const Ref<SoundSource> voice = gun.add<SoundSource>();
    voice->setSpatialBlend(1);
    voice->setMinDistance(3);
    voice->setMaxDistance(80);
    return voice;
}

// The root's origin is the grip, which holdIn() lays in the palm. The muzzle and the support
// hand's place hang from the root too, so they move with the gun whatever is done to the mesh
// beneath it.
Ref<SceneObject> buildGun(const char* name, Asset<Mesh> mesh, bool rifle) {
    const Ref<SceneObject> root = SceneObject::create(name);
    const Ref<SceneObject> model = SceneObject::create("Mesh", root.get());
    MeshRenderer::addTo(*model, std::move(mesh), {Material::lit("Arma do kit", Color::white(), 0.45f, 0.3f)});
    const Ref<WeaponSystem::Weapon> gun = root->add<WeaponSystem::Weapon>();
    gun->ItemName = rifle ? "Fuzil" : "Pistola";
    gun->Icon = rifle ? rifleIcon() : pistolIcon();
    gun->TwoHanded = rifle;
    gun->Damage = rifle ? 18 : 25;
    gun->FireRate = rifle ? 10 : 5;
    gun->Automatic = rifle;
    gun->Precision = rifle ? 0.6f : 0.9f;
    gun->Range = rifle ? 250 : 120;
    gun->BulletSpeed = rifle ? 320 : 220;
    gun->ReloadTime = rifle ? 2.1f : 1.6f;
    // Both counts are set together so that the gun starts with a full magazine. The reserve comes
    // to three magazines for either gun: 90 / 30 and 36 / 12.
    gun->BulletsPerMagazine = gun->BulletsInMagazine = rifle ? 30 : 12;
    gun->TotalBullets = rifle ? 90 : 36;
    gun->Recoil = rifle ? 2.5f : 5;
    // The second layer is the one addBoneBodies() puts the hit boxes on. Without it, shots would
    // pass through people. The machete's kStruck also takes in the capsules' layer, which is not
    // added here.
    gun->HitLayers = GameLayer::kStopsWalkers | Layers::bit(GameLayer::kIgnoreRaycast);
    const Ref<SceneObject> barrel = SceneObject::create("Barrel", root.get());
    // Just ahead of each mesh's end: 0.68 against the rifle's brake at 0.67, and 0.14 against the
    // pistol's muzzle at 0.137. Change these along with the meshes.
    barrel->transform()->setLocalPosition(rifle ? Vec3{0, 0.05f, 0.68f} : Vec3{0, 0.058f, 0.14f});
    gun->ShootPoint = barrel->transform();
    gun->MuzzleFlash = muzzleFlash(root.get(), barrel->transform()->localPosition() + Vec3{0, 0, 0.04f});
    // Only the position is set here. The rotation depends on the axes of the wearer's left hand
    // bone, so makeCharacter() fills it in once there is a skeleton.
    const Ref<SceneObject> support = SceneObject::create("LeftHand", root.get());
    support->transform()->setLocalPosition(rifle ? Vec3{-0.02f, 0.02f, 0.33f} : Vec3{-0.028f, -0.03f, -0.005f});
    gun->LeftHandGrip = support->transform();
    gun->AudioSource = gunVoice(*root);
    gun->ShotClip = Resources::load<SoundClip>(rifle ? "Kits/Kqo/Sons/TiroFuzil" : "Kits/Kqo/Sons/TiroPistola");
    gun->ReloadClip = Resources::load<SoundClip>("Kits/Kqo/Sons/Recarga");
    gun->EmptyClip = Resources::load<SoundClip>("Kits/Kqo/Sons/Vazia");
    return root;
}

Ref<SceneObject> buildMachete() {
    const Ref<SceneObject> root = SceneObject::create("Facao");
    const Ref<SceneObject> model = SceneObject::create("Mesh", root.get());
    MeshRenderer::addTo(*model, macheteMesh(), {Material::lit("Facao do kit", Color::white(), 0.55f, 0.5f)});
    // Held in the fist, the blade rises from the thumb's side.
    model->transform()->setLocalRotation(Quat::euler(-90, 0, 0));
    // Sets no LeftHandGrip, being held in one hand; makeCharacter() checks for that before it
    // turns the grip.
    const Ref<WeaponSystem::KqoMeleeWeapon> blade = root->add<WeaponSystem::KqoMeleeWeapon>();
    blade->ItemName = "Facao";
    blade->Icon = macheteIcon();
    blade->HitLayers = kStruck;
    blade->AudioSource = gunVoice(*root);
    blade->SwingClip = Resources::load<SoundClip>("Kits/Kqo/Sons/Golpe");
    blade->HitClip = Resources::load<SoundClip>("Kits/Kqo/Sons/Acerto");
    return root;
}

/// How a held thing lies in a hand of the bind pose: z along the knuckles, y on the thumb's side.
Quat handFrame(const Animator& animator, bool right) {
    // Must be read while the skeleton still stands in its bind pose, since it measures the bones
    // where they are at the moment of the call. If one of the three bones is missing, the held
    // thing simply takes the hand bone's own axes.
    const Ref<Transform> hand = animator.bone(right ? HumanBone::RightHand : HumanBone::LeftHand);
    const Ref<Transform> middle = animator.bone(right ? HumanBone::RightMiddleProximal : HumanBone::LeftMiddleProximal);
    const Ref<Transform> thumb = animator.bone(right ? HumanBone::RightThumbProximal : HumanBone::LeftThumbProximal);
    if (!hand || !middle || !thumb) return Quat::identity();
    // The thumb's direction is stripped of its part along the knuckles, leaving a true right
    // angle. With along (0, 0, 1) and side (0.03, 0, 0.02), the dot product is 0.02 and (0.03, 0,
    // 0) remains. The inverse of the hand's rotation then turns the result from world axes into
    // the bone's own.
    const Vec3 along = (middle->position() - hand->position()).normalized();
    const Vec3 side = thumb->position() - hand->position();
    return (hand->rotation().inverse() * Quat::look(along, side - along * dot(side, along)));
}

/// Bone bodies whose colliders are his hit boxes, kept out of his own aim.
std::vector<Ref<RigidBody>> addBoneBodies(const Animator& animator) {
    std::vector<Ref<RigidBody>> bodies = kits::addBoneBodies(animator, kSegments, 0.12f);
    // Has to run after makeCharacter() has put the whole model on the character layer, because
    // that call reaches the bones too and would undo this one.
    for (const Ref<RigidBody>& bone : bodies) bone->object()->setLayer(GameLayer::kIgnoreRaycast);
    return bodies;
}

/// Puts an item in the hand it is carried in, its grip in the palm, hidden until equipped.
void holdIn(const Ref<SceneObject>& item, const Ref<Transform>& holder) {
    // The pose is cleared after the parent is set, so that zero means the holder's place and not a
    // spot in the world.
    item->transform()->setParent(holder, Keep::Local);
    item->transform()->setLocalPose({}, Quat::identity());
    item->setActive(false);
}

/// A guard of the yard in a grey-blue uniform, plate carrier and helmet.
const Look kSoldierLook{.id = "kqo-soldado",
                        .build = {0.98f, 1.1616f},
                        .face = {.skin = Color::hex(0xc49a78),
                                 .hair = Color::hex(0x3a2a1e),
                                 .haircut = Haircut::Short,
                                 .beard = Beard::Stubble,
                                 .eyes = Color::hex(0x3d4a55)},
                        .top = {TopCut::Jacket, TopPattern::Plain, Color::hex(0x3e4a56), Color::hex(0x262c33)},
                        .bottom = {BottomCut::WorkTrousers, Color::hex(0x3a434d), Color::hex(0x272d34)},
                        .shoes = {ShoeKind::Boots, Color::hex(0x181818), Color::hex(0x101010), Color::hex(0x0c0c0c)},
                        .extras = {.hat = Hat::Helmet,
                                   .hatColor = Color::hex(0x2f3a44),
                                   .hatTrim = Color::hex(0x1c2229),
                                   .gloves = Color::hex(0x202020)}};

/// The walking dead: grey-green skin, a torn and stained shirt, filthy trousers, one shoe's colour gone.
const Look kZombieLook{.id = "kqo-zumbi",
                       .build = {0.96f, 1.14f},
                       .face = {.skin = Color::hex(0x8d9a7a),
                                .hair = Color::hex(0x2d2a24),
                                .haircut = Haircut::Balding,
                                .beard = Beard::Stubble,
                                .eyes = Color::hex(0xb8b08a)},
                       .top = {TopCut::TShirt, TopPattern::Plain, Color::hex(0x7d6f5c), Color::hex(0x5a3a30)},
                       .bottom = {BottomCut::Jeans, Color::hex(0x3b4150), Color::hex(0x2a2e38)},
                       .shoes = {ShoeKind::Trainers, Color::hex(0x6b6158), Color::hex(0x4a423a), Color::hex(0x8a8278)}};

} // namespace

// Puts together a whole character for the player, the guards and the walking dead. The root
// carries the capsule, health, inventory and controller; the model below it carries the animator,
// the bone bodies and the hands that hold the weapons. The tag decides more than a name: "Player"
// turns on the keys and leaves the bones' tags alone. Without `armed` the inventory stays empty
// and no weapon is built.
Ref<SceneObject> makeCharacter(const people::Look& look, std::string_view name, std::string_view tag, bool armed) {
    const Ref<SceneObject> root = SceneObject::create(std::string(name));
    root->setTag(std::string(tag));
    root->setLayer(GameLayer::kCharacter);
    const Ref<SceneObject> model = createPerson(look, modelPerson(look));
    model->transform()->setParent(root->transform(), Keep::Local);
    model->setName("Modelo");
    model->setLayerRecursively(GameLayer::kCharacter);
    const Ref<Animator> animator = model->get<Animator>();
    // Only the walking dead's look gets their graph; a new look falls to the person's. The graphs
    // are found by path, so defineCharacter() must have registered them before a character is
    // built.
    animator->setGraph(Resources::load<AnimatorGraph>(look.id == kZombieLook.id ? kZombieGraphPath : kGraphPath));

    const Ref<RigidBody> body = root->add<RigidBody>();
    body->setMass(80);
    body->setUsesGravity(false);
    // Keeps knocks from tipping the capsule over, so that he stays upright.
    body->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
    body->setInterpolated(true);
    // Sweeps the body between physics steps, so that a fast move does not carry it through a thin
    // wall.
    body->setContinuous(true);
    const Ref<CapsuleCollider> capsule = root->add<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.8f);
    // Half the height, which puts the capsule's foot at the root's origin, the point he stands on.
    capsule->setCenter({0, 0.9f, 0});
    // Sliding along walls, not sticking to them.
    const auto skin = PhysicsMaterial::create("Kqo", 0);
    // Takes the lower of the two frictions, so his 0 wins against any surface. Averaging against a
    // wall of 0.6 would still leave 0.3 to hold him there.
    skin->frictionCombine = Combine::Minimum;
    capsule->setMaterial(skin);

    const std::vector<Ref<RigidBody>> bones = addBoneBodies(*animator);
    // Guns strike these hit boxes rather than the capsule: an enemy's carry his tag, so that the hit marker knows a
    // shot into him. The player's keep theirs, so that nothing finding him by his tag comes upon a bone.
    if (tag != "Player")
        for (const Ref<RigidBody>& bone : bones) bone->object()->setTag(std::string(tag));
    // His hit boxes are the ragdoll's bone bodies, which stay kinematic until he falls limp.
    model->add<ArmorSystem::DamageableBody>()->BodyPartLayer = GameLayer::kIgnoreRaycast;

    const Ref<KqoHealth> health = root->add<KqoHealth>();
    health->MaxHealth = health->Health = 100;
    const Ref<KqoRagdoller> ragdoller = root->add<KqoRagdoller>();
    ragdoller->Animator = animator;
    ragdoller->BoneBodies = bones;

    // The weapons, each in the hand that carries it.
    const Ref<InventorySystem::KqoInventory> inventory = root->add<InventorySystem::KqoInventory>();
    // Each turns the held thing's axes into the hand bone's axes. The inverses used further down
    // go the other way: they say how the bone must lie for the thing to point straight ahead with
    // its top up.
    const Quat rightHand = handFrame(*animator, true), leftHand = handFrame(*animator, false);
    // A holder under the hand bone carries the offset and turn once for all the items, which then
    // sit in it at zero. The offset is given in the held thing's axes, 7.5 cm of it towards the
    // knuckles, and is turned into the bone's.
    const Ref<SceneObject> rightHolder = SceneObject::create("Porta-arma", animator->bone(HumanBone::RightHand).get());
    // The grip sits across the palm, a little ahead of the wrist.
    rightHolder->transform()->setLocalPose(rightHand * Vec3{-0.03f, -0.012f, 0.075f}, rightHand);
    inventory->RightHandHolder = rightHolder->transform();
    inventory->LeftHandHolder = animator->bone(HumanBone::LeftHand);
    // Numbers follow the order of the list: pistol 0, rifle 1, machete 2. They therefore equal
    // each item's index in HoldableItensRightHand; keep the two in step when adding or reordering
    // weapons.
    int id = 0;
    std::vector<Ref<SceneObject>> items;
    if (armed) items = {buildGun("Pistola", pistolMesh(), false), buildGun("Fuzil", rifleMesh(), true), buildMachete()};
    for (const Ref<SceneObject>& item : items) {
        holdIn(item, rightHolder->transform());
        // Finds guns and machete alike by their common kind. The result is used at once, so
        // anything added to the list must carry such a component.
        const Ref<InventorySystem::KqoHoldableItem> holdable = item->get<InventorySystem::KqoHoldableItem>();
        holdable->ItemSwitchID = id++;
        inventory->HoldableItensRightHand.push_back(holdable);
        // The other hand's place on it, in its own bone's axes: along the gun, thumb up.
        if (holdable->LeftHandGrip) holdable->LeftHandGrip->setLocalRotation(leftHand.inverse());
    }

    const Ref<KqoCharacterController> controller = root->add<KqoCharacterController>();
    controller->anim = animator;
    controller->rb = body;
    controller->coll = capsule;
    controller->GroundLayers = GameLayer::kStopsWalkers;
    controller->PunchLayers = kStruck;
    // Only the player reads the keys; a computer character's AI drives him.
    const bool player = tag == "Player";
    controller->UseDefaultControllerInput = player;
    if (player) controller->Inputs = KqoInputSystem::DefaultInputAsset();
    // The turn that cancels the hand's own axes: a hand bone given this rotation, relative to the
    // aim, holds the gun pointing along it.
    controller->HandAimRotation = rightHand.inverse();
    // Hands the controller his own hit boxes, as they lie on the same layer that the guns are set
    // to strike.
    for (const Ref<RigidBody>& bone : bones) controller->CharacterHitBoxes.push_back(bone->get<Collider>());

    const Ref<SoundSource> voice = root->add<SoundSource>();
    voice->setSpatialBlend(1);
    voice->setMinDistance(2);
    voice->setMaxDistance(30);
    const Ref<FX::KqoFootstep> footsteps = root->add<FX::KqoFootstep>();
    footsteps->AudioSource = voice;
    footsteps->GroundLayers = GameLayer::kStopsWalkers;
    footsteps->LeftFoot = animator->bone(HumanBone::LeftFoot);
    footsteps->RightFoot = animator->bone(HumanBone::RightFoot);
    // The walk lifts his ankles from about 0.14 m to 0.24 m: a ray this long from the checkers finds the ground only
    // while a foot is down, so that every step sounds rather than the first alone.
    footsteps->CheckDistance = 0.1f;
    // The yard's tar first, as the fallback; the crates' boards and the containers' steel.
    const auto steps = [](std::string_view key) {
        // The call needs somewhere to write the volume, which is not used afterwards. A sound that
        // is not found gives an empty list rather than a list holding a null clip.
        float volume = 1;
        const Asset<SoundClip> clip = KelsaSom::Som::Clipe(key, volume);
        return clip ? std::vector<Asset<SoundClip>>{clip} : std::vector<Asset<SoundClip>>{};
    };
    footsteps->FootstepAudioClips = {
        {.SurfaceTag = "Untagged", .AudioClips = steps("passo.asfalto")},
        {.SurfaceTag = "Destructible", .AudioClips = steps("passo.madeira")},
        {.SurfaceTag = "Metal", .AudioClips = steps("passo.metal")},
    };
    return root;
}

namespace {

Ref<SceneObject> buildCharacter() {
    return makeCharacter(kLook, "Kqo", "Player", true);
}

Ref<SceneObject> buildSoldier() {
    return makeCharacter(kSoldierLook, "Guarda", "Enemy", true);
}

// Starts from the common character without weapons and then changes this body's own numbers. They
// do not reach the graph, whose blend points come from the brain's defaults.
Ref<SceneObject> buildZombie() {
    const Ref<SceneObject> zombie = makeCharacter(kZombieLook, "Zumbi", "Enemy", false);
    // A shamble, and a lunge when it smells its prey.
    const Ref<KqoCharacterController> body = zombie->get<KqoCharacterController>();
    body->WalkSpeed = 1.1f;
    body->RunSpeed = 3.4f;
    body->PunchDamage = 18;
    return zombie;
}

// The controller sits on the rig and the camera on a child of it. The child carries the main
// camera's tag, so a search for the main camera finds the eye and not the rig.
Ref<SceneObject> buildCameraRig() {
    const Ref<SceneObject> rig = SceneObject::create("Camera do Kqo");
    const Ref<SceneObject> eye = SceneObject::create("Camera", rig.get());
    eye->setTag(engine::Camera::kMainTag);
    const Ref<engine::Camera> camera = eye->add<engine::Camera>();
    camera->fieldOfView = 60;
    camera->nearPlane = 0.05f;
    const Ref<CameraSystems::KqoCameraController> controller = rig->add<CameraSystems::KqoCameraController>();
    controller->mCamera = camera;
    // Only what stops walkers pushes the camera in. Hit boxes are left out, so that a person's
    // limbs do not jolt the view.
    controller->CameraCollisionLayers = GameLayer::kStopsWalkers;
    // The same layers as the guns' HitLayers, so that the crosshair rests on what a shot can
    // strike. Change one and the other must follow.
    controller->CrosshairRaycastLayerMask = GameLayer::kStopsWalkers | Layers::bit(GameLayer::kIgnoreRaycast);
    controller->AimDistance = 2.1f;
    controller->AimShoulderOffset = 0.55f;
    rig->add<CameraSystems::KqoCrosshair>();
    return rig;
}

} // namespace

// Registers the builders under their paths and must run before anything loads a character, guard,
// zombie or camera rig by path.
void defineCharacter() {
    Resources::define<AnimatorGraph>(kGraphPath, [] {
        return buildGraph({kGraphPath, "Clips/Idle1", "Clips/Walk", "Clips/Run", "Jab", "Cross"});
    });
    // Made into a string that the builder below captures by value, because the builder is stored
    // and may run after this function has returned.
    const std::string own = kClipFolder;
    Resources::define<AnimatorGraph>(kZombieGraphPath, [own] {
        // The first three clips get the folder here because buildGraph() loads them as whole
        // paths. "Claw" stays bare, as kitClip() adds the folder itself. One shamble serves as
        // both walk and run, and one claw as both halves of the punch chain.
        return buildGraph({kZombieGraphPath, own + "ZombieIdle", own + "Shamble", own + "Shamble", "Claw", "Claw"});
    });
    Resources::defineTemplate(kCharacterPath, buildCharacter);
    Resources::defineTemplate(kSoldierPath, buildSoldier);
    Resources::defineTemplate(kZombiePath, buildZombie);
    Resources::defineTemplate(kCameraRigPath, buildCameraRig);
}

// Lets go of the templates defined above, and only those: the two graphs stay registered. A
// template added to defineCharacter() needs its line here as well.
void releaseCharacter() {
    Resources::releaseTemplate(kCharacterPath);
    Resources::releaseTemplate(kSoldierPath);
    Resources::releaseTemplate(kZombiePath);
    Resources::releaseTemplate(kCameraRigPath);
}

} // namespace content::kqo
