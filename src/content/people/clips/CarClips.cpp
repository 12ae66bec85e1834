/*
 * Acts out the driver getting into the car, sitting at the wheel and getting out, as key stances
 * joined to a separate path for the root. enter() and leave() build their keys from driving(),
 * atDoorPull() and upright(), and return them with entryRoot or exitRoot for baking. The paths,
 * the turn and part of the timing come from the car's own constants. Seated stances are placed
 * where the root will be, so a change to a root path or its ramps must be matched in the keys, or
 * he slides off the seat.
 */
#include "content/people/body/Brushes.h"
#include "content/people/body/Rig.h"
#include "content/people/clips/Clips.h"
#include "game/vehicles/car_bridge/MedidasDoCarro.h"

// The car's door code steers the driver along these paths and expects him at set moments, so the keys keep to them.
namespace content::people {
namespace {

using namespace KelsaCarIntegration;

// Dividing by the event's fraction of the clip puts that event 1.98 seconds in, whatever the
// fraction is.
constexpr float kEntrySeconds = 1.98f / k_EventoDeEntrar;
// Where the root must stand when the exit is over, measured from where it was in the seat.
constexpr Vec3 kExitEnd{-1.57f, 0, -1.01f};

// Height of the seated hips above the root, not above the road; placing the stance on the root
// adds kSeatRise.
constexpr float kSeatedHips = 0.304f;
/// How far the root is above the road in the seat of a middling car.
constexpr float kSeatRise = 0.2f;

/// Against the root.
Stance driving() {
    Stance stance{.hips = {0, kSeatedHips, 0}, .hipsTurn = {-24, 0, 0}, .back = {16, 0, 0}, .head = {7, 0, 0}};
    stance.legs = {Leg{{-0.13f, 0.1f, 0.72f}, {-35, -6, 0}, 6}, Leg{{0.12f, 0.1f, 0.72f}, {-35, 6, 0}, 6}};
    stance.arms.fill({.elbow = {0.5f, -1, 0}, .twist = 15, .fingers = 0.7f, .thumb = 0.5f});
    return stance.reach(kLeft, {-0.18f, 0.66f, 0.32f}).reach(kRight, {0.18f, 0.66f, 0.32f});
}

/// Still seated, leaning out to the open door with the left hand.
Stance atDoorPull(float reach) {
    // At `reach` 0 the hand is still near the wheel and at 1 it is out on the door, with the back
    // and head leaning in proportion.
    Stance stance = driving();
    stance.back = {26, -14, 26 * reach};
    stance.head = {0, -30, -12 * reach};
    // The new lean has moved the shoulders since driving() placed this hand, so it is put back on
    // the wheel.
    stance.reach(kRight, {0.18f, 0.66f, 0.32f});
    stance.arms[kLeft].elbow = {0.3f, -1, -0.6f};
    // The hand goes from x -0.36 to -0.72 as `reach` goes from 0 to 1.
    return stance.reach(kLeft, {-0.36f - 0.36f * reach, 0.56f, 0.26f});
}

Stance upright(Vec3 hips, float heading, float bend) {
    return {.hips = hips,
            .hipsTurn = {bend * 0.45f, heading, 0},
            .back = {bend * 0.55f, 0, 0},
            .head = {-bend * 0.2f, 0, 0}};
}

// The rise to seat height and the turn both end at 0.62, so keys after that can count on a root
// that is level and fully turned.
Pose entryRoot(float time) {
    return {{sampleEvenly(k_CurvaDaEntradaX, time), kSeatRise * ramp(time, 0.33f, 0.62f),
             sampleEvenly(k_CurvaDaEntradaZ, time)},
            Quat::euler(0, k_GiroDoClipeDeEntrar * ramp(time, 0.25f, 0.62f), 0)};
}

/// He starts behind the door, facing the car, whose nose is to his left.
Motion enter() {
    // Uses the full turn even where the root is still turning, so a limb borrowed for an earlier
    // key already lies where it will rest.
    const auto inSeat = [](const Stance& stance, float time) {
        return stance.placed(entryRoot(time).position, k_GiroDoClipeDeEntrar);
    };
    Stance atHandle = upright({-0.08f, 0.93f, 0.34f}, -28, 18);
    atHandle.plant(kLeft, -0.26f, 0.52f, -35).roll(kRight, 30).reach(kLeft, {-0.55f, 1, 0.84f});
    atHandle.arms[kLeft].fingers = 0.6f;
    Stance opening = upright({0.03f, 0.95f, 0.33f}, -52, 6);
    // A foot that carries him is copied from key to key; planting it afresh with other numbers
    // would make it skate.
    opening.legs[kLeft] = atHandle.legs[kLeft];
    opening.plant(kRight, 0.2f, 0.36f, -25).reach(kLeft, {-0.52f, 1.08f, 0.22f});
    Stance steppingIn = upright({-0.26f, 0.92f, 0.5f}, -58, 12);
    steppingIn.legs[kRight] = opening.legs[kRight];
    steppingIn.plant(kLeft, -0.72f, 0.6f, -75).roll(kRight, 30);
    steppingIn.arms[kLeft].wrist = {0.2f, -0.35f, 0.3f};
    Stance footIn = upright({-0.66f, 0.8f, 0.8f}, -72, 50);
    footIn.legs = {steppingIn.legs[kLeft], Leg{{-1.08f, 0.46f, 1.2f}, {0, -60, 0}, 10}};
    footIn.arms = {Arm{.wrist = {0.22f, -0.1f, 0.36f}, .elbow = {1, -1, 0}}, driving().arms[kRight]};
    Stance sinking = upright({-0.86f, 0.55f, 1.18f}, -88, 0);
    sinking.hipsTurn.x = -6;
    sinking.back = {48, 0, 14};
    sinking.head = {14, 0, 0};
    // The right foot is already where driving will want it, while the left is still outside the
    // car.
    sinking.legs = {Leg{{-0.98f, 0.2f, 0.72f}, {15, -100, 0}, 15}, inSeat(driving(), 0.55f).legs[kRight]};
    sinking.arms = footIn.arms;
    Stance drawingIn = inSeat(atDoorPull(0.4f), 0.64f);
    // The left foot is lifted to 0.46 to clear the sill on its way in.
    drawingIn.legs[kLeft] = {{-1.35f, 0.46f, 1.08f}, {-10, -100, 0}, 15};

    Motion motion = keyed(Keyframes()
                              .add(0, {})
                              .add(0.1f, atHandle)
                              .add(0.22f, opening)
                              .add(0.36f, steppingIn)
                              .add(0.47f, footIn)
                              .add(0.56f, sinking)
                              .add(0.64f, drawingIn)
                              .add(0.75f, inSeat(atDoorPull(1), 0.75f))
                              .add(0.84f, inSeat(atDoorPull(0.1f), 0.84f))
                              .add(0.93f, inSeat(driving(), 1))
                              .add(1, inSeat(driving(), 1)));
    // keyed() fills in the stance alone; without this the root would stay at the origin while the
    // body walked away from it.
    motion.root = entryRoot;
    return motion;
}

/// On the ground. The path's small offsets are eased in, since he sits right over the root.
Vec3 exitHips(float time) {
    // The curves are scaled by the reference body's humanScale, to suit the body the clip is acted
    // on.
    const auto path = [](float at) {
        return Vec3(sampleEvenly(k_QuadrilDaSaidaX, at), 0, sampleEvenly(k_QuadrilDaSaidaZ, at)) *
               referenceShape().humanScale;
    };
    // Up to 0.15 the whole starting offset is taken off, so the path begins at exactly zero; from
    // 0.4 on the path is followed as it is.
    return path(time) - path(0) * ramp(time, 0.4f, 0.15f);
}

Pose exitRoot(float time) {
    // Until 0.8 the root keeps right under the hips. The gap left at the end of the path is then
    // closed, so at 1 the root is at kExitEnd exactly.
    const Vec3 place = exitHips(time) + (kExitEnd - exitHips(1)) * ramp(time, 0.8f, 1);
    // He comes down from seat height to the road between 0.28 and 0.5.
    return {place.withY(kSeatRise * ramp(time, 0.5f, 0.28f)), {}};
}

/// He backs out from behind the door, swings it shut and steps clear, facing the way the car does.
Motion leave() {
    const auto inSeat = [](const Stance& stance) { return stance.placed(Vec3::up() * kSeatRise); };
    // Only the height matters here, as x and z of the hips are replaced from the exit path below.
    const auto at = [](float height, float heading, float bend) { return upright(Vec3::up() * height, heading, bend); };
    Stance footOut = inSeat(atDoorPull(0.6f));
    footOut.hipsTurn = {-8, -28, 0};
    footOut.back.x = 40;
    footOut.legs[kLeft] = {{-0.58f, 0.3f, 0.2f}, {0, -50, 0}, 15};
    Stance rising = at(0.68f, -48, 62);
    rising.plant(kLeft, -0.8f, -0.42f, -60);
    rising.legs[kRight] = {{-0.2f, 0.42f, 0.1f}, {10, -30, 0}};
    rising.arms.fill({.wrist = {0.16f, -0.2f, 0.38f}, .elbow = {1, -1, 0}});
    Stance out = at(0.9f, -42, 22);
    out.legs[kLeft] = rising.legs[kLeft];
    out.plant(kRight, -0.84f, -1.06f, -25);
    out.arms.fill({.wrist = {0.14f, -0.45f, 0.2f}});
    Stance clear = at(0.94f, -8, 4);
    clear.legs[kRight] = out.legs[kRight];
    clear.plant(kLeft, -1.4f, -1.44f, -12);
    clear.arms[kLeft] = {.wrist = {0.16f, -0.2f, 0.42f}, .elbow = {1, -1, 0}, .flex = -40, .fingers = 0.1f};
    Stance shutting = at(0.93f, 24, 16);
    shutting.legs = clear.legs;
    shutting.roll(kLeft, 20);
    shutting.arms[kLeft] = clear.arms[kLeft];
    shutting.arms[kLeft].wrist = {-0.14f, -0.16f, 0.5f};
    const Stance standing = Stance().placed(kExitEnd);
    Stance steppingAway = at(0.93f, 6, 4);
    steppingAway.legs = {standing.legs[kLeft], clear.legs[kRight]};
    steppingAway.roll(kRight, 20);

    Keyframes keys;
    keys.add(0, inSeat(driving()))
        .add(0.06f, inSeat(atDoorPull(0.05f)))
        .add(0.17f, inSeat(atDoorPull(1)))
        .add(0.28f, footOut)
        .add(0.38f, rising)
        .add(0.49f, out)
        .add(0.62f, clear)
        .add(0.73f, shutting)
        .add(0.8f, steppingAway)
        .add(0.91f, standing);
    // The keys give height, turns and limbs, while exitHips() gives the ground position, so the
    // hips stay in step with the root between keys too. Feet are set on the stage and are not
    // moved by this. The keys are captured by copy because the function outlives leave().
    const auto stanceAt = [keys](float time) {
        Stance stance = keys.at(time);
        stance.hips = exitHips(time).withY(stance.hips.y);
        return stance;
    };
    return {stanceAt, exitRoot};
}

} // namespace

void defineCarClips() {
    defineClip("Clips/CarEnter", kEntrySeconds, Playback::Once, enter);
    defineClip("Clips/CarExit", k_DuracaoDoClipeDeSair, Playback::Once, leave);
    defineClip("Clips/CarDrive", 1, Playback::Loop, [] { return held(driving()); });
}

} // namespace content::people
