/*
 * Builds the animator graph that turns the player's parameters into movement, in three layers. The
 * base layer blends gaits by speed and direction, the upper body layer overlays the axe swing, and
 * the full body layer answers the ability index, value and stage. FullBodyLayer collects that last
 * layer: startGroup() sets the ability that later add() calls test, and finish() closes the layer
 * with its way out. Transitions refer to states by name, so a renamed state must be renamed in
 * every transition that leads to it.
 */
#include "content/player/PlayerGraph.h"

#include "engine/animation/AnimatorGraph.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "game/jobs/electrician/EscadaEventosDoAnimator.h"
#include "game/jobs/electrician/EscadaNosDegraus.h"

namespace content {
namespace {

using namespace onfoot;
using Test = AnimatorCondition::Test;
using Conditions = std::vector<AnimatorCondition>;

// The clipless state on the upper body and full body layers, where each rests while it has nothing
// to show.
constexpr const char* kNothing = "Nothing";

// The animator ids that vehicles report.
constexpr int kSeatedOnBike = 0;
constexpr int kThrownOff = 10;
// addBike() gives the mirrored twin the next number, so 21 and 23 are taken as well.
constexpr int kPullUp = 20;
constexpr int kPushUp = 22;
constexpr int kBikeFromRight = 30;
constexpr int kCarDriverSide = 40;
constexpr int kBikeFromLeft = 50;
constexpr int kCarPassengerSide = 70;
// Mounting, climbing and dismounting share this id and are told apart by the stage.
constexpr int kOnLadder = 80;
constexpr int kLadderTop = 90;
constexpr int kLadderDown = 110;

// The seconds that each state lasts, which the mounting code counts on.
constexpr float kBikeEnterSeconds = 1.3333334f / 1.35f;
constexpr float kBikeExitSeconds = 1 / 0.9f;
// About 1.93 s.
constexpr float kBikeLiftSeconds = 2.7f / 1.4f;
constexpr float kCarSeatedAt = 0.9524f;
// Chosen so that the seated event, at 0.9524 of the state, falls 1.98 s after the start; the whole
// state lasts about 2.08 s.
constexpr float kCarEnterSeconds = 1.98f / kCarSeatedAt;
constexpr float kCarLeftAt = 0.9226f;
// Likewise, he has alighted 2.1 s after the start, and the state runs on to about 2.28 s.
constexpr float kCarExitSeconds = 2.1f / kCarLeftAt;

// A missing clip costs a warning and a still pose, so the graph can be built with part of its
// clips absent.
Asset<AnimationClip> clip(const std::string& name) {
    if (Asset<AnimationClip> found = Resources::load<AnimationClip>("Clips/" + name)) return found;
    Log::warning("The clip Clips/{} is missing; the player stands still in its place", name);
    return AnimationClip::still(name, HumanPose::atEase());
}

AnimatorCondition is(const char* parameter, int value) {
    return {parameter, Test::Equal, float(value)};
}
AnimatorCondition during(int ability) {
    return is(parameter::kAbilityIndex, ability);
}
AnimatorCondition outside(int ability) {
    return {parameter::kAbilityIndex, Test::NotEqual, float(ability)};
}

// The gap between the two limits stops flicker: at a speed of 0.15 neither condition holds, so a
// standing player stays idle and a walking one keeps walking.
constexpr AnimatorCondition kMoving{parameter::kSpeed, Test::Greater, 0.2f};
constexpr AnimatorCondition kStill{parameter::kSpeed, Test::Less, 0.1f};

AnimatorState playing(const std::string& name, const std::string& clipName,
                      std::vector<AnimatorTransition> transitions = {}) {
    return {.name = name, .clips = {{clip(clipName)}}, .transitions = std::move(transitions)};
}

/// He lies for a moment, and then gets up.
AnimatorState falling(const std::string& name, const std::string& clipName) {
    // The last number counts passes of the clip: with a 2 s clip he begins to get up after 2.3 s.
    // The target, "Get Up", has to exist on the same layer; fullBodyLayer() adds it.
    return playing(name, clipName, {{"Get Up", {}, 0.15f, 1.15f}});
}

/// A gait's clip, timed to cover one human scale a second, so that the stride parameter makes its feet keep pace.
BlendPoint gait(const std::string& clipName, Vec2 at, bool mirrored = false) {
    const Asset<AnimationClip> steps = clip(clipName);
    // A clip that averages 1.6 a second gets speed 0.625, which brings it to 1. One that does not
    // travel keeps speed 1, which also avoids dividing by zero.
    const float pace = steps->averageVelocity().length();
    return {steps, at, pace > 0 ? 1 / pace : 1, mirrored};
}

// The name serves for both the state and its clip. The state moves on to `next` after `passes`
// plays, unless he starts walking first.
AnimatorState idle(const std::string& name, const std::string& next, float passes) {
    return playing(name, name, {{"Move", {kMoving}, 0.15f}, {next, {}, 0.6f, passes}});
}

AnimatorLayer baseLayer() {
    using namespace ability_index;
    // The points lie on the gait plane, with x sideways and y forwards. There is one sideways
    // clip: mirrored, it serves the right at (1, 0).
    const AnimatorState move{.name = "Move",
                             .clips = {gait("Walk", {0, 1}), gait("Run", {0, 2.3f}), gait("WalkBack", {0, -1}),
                                       gait("WalkLeft", {-1, 0}), gait("WalkLeft", {1, 0}, true)},
                             .blendX = parameter::kGaitX,
                             .blendY = parameter::kGaitY,
                             .speedParameter = parameter::kStride,
                             .transitions = {{"Idle1", {kStill}, 0.22f}}};
    // Shared by both crouching states, so he can stand up whether still or moving.
    const AnimatorTransition standUp{"Idle1", {outside(kCrouch)}, 0.25f};
    const AnimatorState crouchMove{.name = "Crouch Move",
                                   .clips = {gait("CrouchWalk", {})},
                                   .speedParameter = parameter::kStride,
                                   .transitions = {standUp, {"Crouch", {kStill}, 0.22f}}};
    // How a jump or a fall ends once its ability is over. The condition for "Land" also holds for
    // a moving player, so "Move" is listed ahead of it and he runs on without the landing clip.
    const auto touchDown = [](int ability) -> std::vector<AnimatorTransition> {
        return {{"Move", {outside(ability), kMoving}, 0.12f}, {"Land", {outside(ability)}, 0.06f}};
    };
    // Crouching also waits for the ability-changed trigger. Its index stays set while he creeps
    // along, so without the trigger the any-state transition would keep pulling him from "Crouch
    // Move" back to "Crouch".
    return {.name = "Base Layer",
            .states = {idle("Idle1", "Idle2", 3), idle("Idle2", "Idle3", 1), idle("Idle3", "Idle1", 1), move,
                       playing("Jump", "Jump", touchDown(kJump)), playing("Fall", "Fall", touchDown(kFall)),
                       playing("Land", "Land", {{"Move", {kMoving}, 0.15f}, {"Idle1", {}, 0.2f, 0.8f}}),
                       playing("Crouch", "CrouchIdle", {standUp, {"Crouch Move", {kMoving}, 0.2f}}), crouchMove},
            .fromAnyState = {{"Jump", {during(kJump)}, 0.08f},
                             {"Fall", {during(kFall)}, 0.25f},
                             {"Crouch", {during(kCrouch), {parameter::kAbilityChanged}}, 0.25f}}};
}

AnimatorLayer upperBodyLayer() {
    AnimatorState swing = playing("Swing", "AxeSwing", {{kNothing, {}, 0.2f, 0.85f}});
    swing.speed = swing.clips[0].clip->length(); // a second, whatever the clip
    // As the swing lasts one second, the strike comes 0.45 s in, well before the return to
    // "Nothing" at 0.85.
    swing.events = {{0.45f, moment::kStrike}};
    // "Swing" is entered only from "Nothing", so the trigger does not restart a swing under way.
    // The mask starts at the spine, which leaves the legs to the base layer.
    return {.name = "Upper Body Layer",
            .states = {{.name = kNothing, .transitions = {{"Swing", {{parameter::kSwing}}, 0.1f}}}, swing},
            .mask = BodyMask::from(HumanBone::Spine)};
}

/// Builds the layer whose states each answer one ability's index, value and stage.
class FullBodyLayer {
public:
    /// A state that takes a set time, with a twin that plays the clip mirrored.
    struct Action {
        std::string clip;
        // How long the state should last; the clip is sped up or slowed down to fit.
        float seconds;
        // Event times are fractions of the state, so they hold for both twins, whatever the length
        // of their clips.
        std::vector<AnimationEvent> events;
        int stage;
        /// The other side's own clip, when it has one; else the clip is played mirrored.
        std::string mirrorClip{};
    };

    // Applies to the add() and addPair() calls that follow, until the next startGroup().
    void startGroup(std::string group, int ability) {
        m_group = std::move(group);
        m_ability = ability;
    }

    // Adds a state that can be entered from any other while the current ability runs and `when`
    // holds.
    void add(AnimatorState state, Conditions when, float fade) {
        state.group = m_group;
        // The trigger makes this a single entry for each change. Without it the conditions would
        // go on holding, and a follow-up such as "Get Up" or "Ladder Idle" would be thrown back to
        // the state before it.
        when.insert(when.end(), {during(m_ability), {parameter::kAbilityChanged}});
        // The name is copied here, before the next line moves the state away.
        m_layer.fromAnyState.push_back({state.name, std::move(when), fade});
        m_layer.states.push_back(std::move(state));
    }

    // Makes two states that differ in name, ability value and side, but share duration, events and
    // stage.
    void addPair(const Action& action, const std::string& name, int value, const std::string& mirrorName,
                 int mirrorValue) {
        for (const bool mirrored : {false, true}) {
            // A clip made for the other side is played as it is; mirroring it too would turn it
            // back to the first side.
            const bool ownClip = mirrored && !action.mirrorClip.empty();
            const Asset<AnimationClip> played = clip(ownClip ? action.mirrorClip : action.clip);
            add({.name = mirrored ? mirrorName : name,
                 .clips = {{.clip = played, .mirrored = mirrored && !ownClip}},
                 .speed = played->length() / action.seconds,
                 .events = action.events},
                {is(parameter::kAbilityValue, mirrored ? mirrorValue : value),
                 is(parameter::kAbilityStage, action.stage)},
                kActionFade);
        }
    }

    // For a state reached only through another state's transition: it gets no entry from any state
    // and no group.
    void addFollowUp(AnimatorState state) { m_layer.states.push_back(std::move(state)); }

    // Call it once, after everything has been added, because it moves the layer out of the
    // builder.
    AnimatorLayer finish() {
        using namespace ability_index;
        // Back to "Nothing" as soon as the ability is none of these four. An ability that gains a
        // group here must join this list, or its states would meet this exit while they play.
        m_layer.fromAnyState.push_back(
            {kNothing, {outside(kDrive), outside(kRide), outside(kDeath), outside(kKnockdown)}, 0.2f});
        return std::move(m_layer);
    }

private:
    static constexpr float kActionFade = 0.12f;

    AnimatorLayer m_layer{.name = "Full Body Layer", .states = {{.name = kNothing}}};
    std::string m_group;
    // startGroup() must come before the first add(), or the state would be tied to having no
    // ability.
    int m_ability = ability_index::kNone;
};

void addBike(FullBodyLayer& layer) {
    constexpr int entering = int(DriveState::Entering);
    layer.addPair({"BikeEnter", kBikeEnterSeconds, {{0.92f, moment::kSeated}}, entering, "BikeEnterMirror"},
                  "Bike Enter", kBikeFromLeft, "Enter Mirror", kBikeFromRight);
    // With no clip for the other side, the twin at value 21 plays the same clip mirrored.
    layer.addPair({"BikeLiftUp", kBikeLiftSeconds, {{0.95f, moment::kSeated}}, entering}, "BikeLiftUp", kPullUp,
                  "BikeLiftUpMirror", kPullUp + 1);
    layer.addPair({"BikePushUp", kBikeLiftSeconds, {{0.96f, moment::kSeated}}, entering}, "BikePushUp", kPushUp,
                  "BikePushUpMirror", kPushUp + 1);
    // The same ids as for getting on; the Exiting stage is what selects these states.
    layer.addPair(
        {"BikeExit", kBikeExitSeconds, {{0.95f, moment::kAlighted}}, int(DriveState::Exiting), "BikeExitMirror"},
        "Bike Exit", kBikeFromLeft, "Exit Mirror", kBikeFromRight);
    // Once he is seated the side no longer matters: one state serves both, under its own id.
    layer.add(playing("Bike Ride", "BikeRide"),
              {is(parameter::kAbilityValue, kSeatedOnBike), is(parameter::kAbilityStage, int(DriveState::Driving))},
              0.3f);
    // No fade: what he showed until now was the bike's own pose, not "Bike Ride".
    layer.add(falling("Thrown Off", "ThrownOff"), {is(parameter::kAbilityValue, kThrownOff)}, 0);
}

void addCar(FullBodyLayer& layer) {
    const std::vector<AnimationEvent> gettingIn{
        {0.1013f, moment::kDoor}, {0.78f, moment::kDoor}, {kCarSeatedAt, moment::kSeated}};
    const std::vector<AnimationEvent> gettingOut{
        {0.06f, moment::kDoor}, {0.76f, moment::kDoor}, {kCarLeftAt, moment::kAlighted}};
    // The passenger side has no clip of its own and mirrors the driver's.
    layer.addPair({"CarEnter", kCarEnterSeconds, gettingIn, int(DriveState::Entering)}, "Car Enter", kCarDriverSide,
                  "Car Enter Mirror", kCarPassengerSide);
    layer.addPair({"CarExit", kCarExitSeconds, gettingOut, int(DriveState::Exiting)}, "Car Exit", kCarDriverSide,
                  "Car Exit Mirror", kCarPassengerSide);
    layer.add(playing("Car Drive", "CarDrive"),
              {is(parameter::kAbilityValue, kCarDriverSide), is(parameter::kAbilityStage, int(DriveState::Driving))},
              0.2f);
}

/// The ladder's own watchers end its mount and dismount, so these states carry no events.
void addLadder(FullBodyLayer& layer) {
    using KelsaEletricista::EscadaEventosDoAnimator;
    using KelsaEletricista::EscadaNosDegraus;
    // Plays at the clip's own speed and has no way out of its own; a change of ability, id or
    // stage ends it.
    const auto once = [](const char* name, const char* clipName) {
        const Asset<AnimationClip> played = clip(clipName);
        return AnimatorState{.name = name, .clips = {{played}}};
    };
    layer.add(once(EscadaEventosDoAnimator::k_Montar, "LadderMount"),
              {is(parameter::kAbilityValue, kOnLadder), is(parameter::kAbilityStage, int(DriveState::Entering))},
              0.15f);
    layer.add(playing(EscadaNosDegraus::k_Subida, "LadderClimb"),
              {is(parameter::kAbilityValue, kOnLadder), is(parameter::kAbilityStage, int(DriveState::Driving))}, 0.12f);
    // After one pass of the arrival clip he settles into "Ladder Idle".
    AnimatorState top = playing("Ladder Top", "LadderTop", {{"Ladder Idle", {}, 0.4f, 1}});
    layer.add(std::move(top),
              {is(parameter::kAbilityValue, kLadderTop), is(parameter::kAbilityStage, int(DriveState::Driving))}, 0.2f);
    // It needs no conditions, since only "Ladder Top" leads here.
    layer.addFollowUp(playing("Ladder Idle", "LadderIdle"));
    // Going down shares the Driving stage with climbing, so only the id tells them apart.
    layer.add(playing(EscadaNosDegraus::k_Descida, "LadderDescend"),
              {is(parameter::kAbilityValue, kLadderDown), is(parameter::kAbilityStage, int(DriveState::Driving))},
              0.15f);
    // He leaves only from the foot, where the ladder's id is back to its first.
    layer.add(once(EscadaEventosDoAnimator::k_Desmontar, "LadderDismount"),
              {is(parameter::kAbilityValue, kOnLadder), is(parameter::kAbilityStage, int(DriveState::Exiting))}, 0.15f);
}

void addHorse(FullBodyLayer& layer) {
    // Taken from the ability itself, so that the clip and the climb last equally long.
    constexpr float seconds = RideAbility::kClimbSeconds;
    // For the horse the ability value is just the side: 0 plays the clip as it is, 1 mirrors it.
    layer.addPair({"HorseMount", seconds, {}, int(RideStage::Mounting)}, "Horse Mount", 0, "Horse Mount Mirror", 1);
    layer.addPair({"HorseDismount", seconds, {}, int(RideStage::Dismounting)}, "Horse Dismount", 0,
                  "Horse Dismount Mirror", 1);
    // No test of the value, so he reaches this state from either side.
    layer.add(playing("Horse Ride", "HorseRide"), {is(parameter::kAbilityStage, int(RideStage::Seated))}, 0.2f);
}

AnimatorLayer fullBodyLayer() {
    FullBodyLayer layer;
    layer.startGroup("Drive", ability_index::kDrive);
    addBike(layer);
    addCar(layer);
    addLadder(layer);
    layer.startGroup("Ride", ability_index::kRide);
    addHorse(layer);

    // Knockdown and death belong to no named group.
    layer.startGroup("", ability_index::kKnockdown);
    // The conditions are empty because add() already tests the ability and its trigger.
    layer.add(falling("Fall Down", "FallDown"), {}, 0.1f);
    AnimatorState getUp = playing("Get Up", "GetUp");
    getUp.events = {{0.92f, moment::kStoodUp}};
    layer.addFollowUp(getUp);
    layer.startGroup("", ability_index::kDeath);
    // The same clip as a knockdown, but made by playing() rather than falling(), so nothing leads
    // on to "Get Up".
    layer.add(playing("Dead", "FallDown"), {}, 0.1f);
    return layer.finish();
}

} // namespace

Asset<AnimatorGraph> buildPlayerGraph() {
    using namespace parameter;
    // The forward gait starts at 1, the place of "Walk" in the blend, so the first step does not
    // begin from the middle of all the gaits. The index starts at kNone, which keeps every ability
    // state out until one begins.
    std::vector<AnimatorParameter> parameters{{kSpeed},
                                              {kGaitX},
                                              {kGaitY, ParameterKind::Float, 1},
                                              {kStride},
                                              {kAbilityIndex, ParameterKind::Int, ability_index::kNone},
                                              {kAbilityValue, ParameterKind::Int},
                                              {kAbilityStage, ParameterKind::Int},
                                              {kAbilityBlend},
                                              {kAbilityChanged, ParameterKind::Trigger},
                                              {kSwing, ParameterKind::Trigger}};
    return makeAsset<AnimatorGraph>("Jogador", std::move(parameters),
                                    std::vector{baseLayer(), upperBodyLayer(), fullBodyLayer()});
}

} // namespace content
