#include "content/people/body/Brushes.h"
#include "content/people/body/Rig.h"
#include "content/people/clips/Clips.h"

// The car's door code steers the driver along these paths and expects him at set moments, so the keys keep to them.
namespace content::people {
namespace {

// The root while getting in: metres to the right of where he starts, facing the door, and ahead.
constexpr float kEntryRootX[] = {0.000f,  0.020f,  0.066f,  0.129f,  0.164f,  0.183f,  0.205f,  0.242f,  0.318f,
                                 0.267f,  0.164f,  0.065f,  -0.007f, -0.072f, -0.139f, -0.220f, -0.321f, -0.431f,
                                 -0.532f, -0.629f, -0.720f, -0.826f, -0.872f, -0.865f, -0.877f, -0.883f, -0.895f,
                                 -0.911f, -0.924f, -0.932f, -0.944f, -0.959f, -0.977f, -0.997f, -1.016f, -1.028f,
                                 -1.033f, -1.033f, -1.032f, -1.032f, -1.032f};
constexpr float kEntryRootZ[] = {0.000f, 0.078f, 0.263f, 0.394f, 0.426f, 0.407f, 0.362f, 0.326f, 0.301f, 0.287f, 0.289f,
                                 0.312f, 0.350f, 0.397f, 0.451f, 0.513f, 0.570f, 0.646f, 0.743f, 0.840f, 0.930f, 1.031f,
                                 1.140f, 1.259f, 1.381f, 1.385f, 1.390f, 1.396f, 1.402f, 1.405f, 1.410f, 1.415f, 1.421f,
                                 1.427f, 1.432f, 1.435f, 1.437f, 1.437f, 1.437f, 1.437f, 1.437f};
constexpr float kEntryTurn = -89.88f;
constexpr float kEntrySeconds = 1.98f / 0.9524f;

// The hips while getting out: human scales from the seat, in the car's axes.
constexpr float kExitHipsX[] = {0.011f,  0.013f,  0.015f,  0.016f,  0.017f,  0.018f,  0.018f,  0.019f,  0.019f,
                                0.019f,  0.019f,  0.009f,  -0.101f, -0.199f, -0.298f, -0.407f, -0.529f, -0.661f,
                                -0.772f, -0.871f, -0.951f, -1.017f, -1.064f, -1.093f, -1.106f, -1.097f, -1.079f,
                                -1.043f, -0.988f, -0.947f, -0.967f, -1.064f, -1.2f,   -1.278f, -1.334f, -1.374f,
                                -1.385f, -1.373f, -1.353f, -1.335f, -1.324f};
constexpr float kExitHipsZ[] = {-0.094f, -0.093f, -0.09f,  -0.088f, -0.087f, -0.087f, -0.086f, -0.086f, -0.084f,
                                -0.084f, -0.082f, -0.081f, -0.104f, -0.16f,  -0.316f, -0.476f, -0.593f, -0.682f,
                                -0.75f,  -0.817f, -0.875f, -0.927f, -0.982f, -1.053f, -1.149f, -1.217f, -1.166f,
                                -1.091f, -1.059f, -1.037f, -1,      -0.947f, -0.89f,  -0.861f, -0.867f, -0.877f,
                                -0.886f, -0.89f,  -0.891f, -0.885f, -0.882f};
constexpr Vec3 kExitEnd{-1.57f, 0, -1.01f};
constexpr float kExitSeconds = 2.2917f;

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
    Stance stance = driving();
    stance.back = {26, -14, 26 * reach};
    stance.head = {0, -30, -12 * reach};
    stance.reach(kRight, {0.18f, 0.66f, 0.32f});
    stance.arms[kLeft].elbow = {0.3f, -1, -0.6f};
    return stance.reach(kLeft, {-0.36f - 0.36f * reach, 0.56f, 0.26f});
}

Stance upright(Vec3 hips, float heading, float bend) {
    return {.hips = hips,
            .hipsTurn = {bend * 0.45f, heading, 0},
            .back = {bend * 0.55f, 0, 0},
            .head = {-bend * 0.2f, 0, 0}};
}

Pose entryRoot(float time) {
    return {{sampleEvenly(kEntryRootX, time), kSeatRise * ramp(time, 0.33f, 0.62f), sampleEvenly(kEntryRootZ, time)},
            Quat::euler(0, kEntryTurn * ramp(time, 0.25f, 0.62f), 0)};
}

/// He starts behind the door, facing the car, whose nose is to his left.
Motion enter() {
    const auto inSeat = [](const Stance& stance, float time) {
        return stance.placed(entryRoot(time).position, kEntryTurn);
    };
    Stance atHandle = upright({-0.08f, 0.93f, 0.34f}, -28, 18);
    atHandle.plant(kLeft, -0.26f, 0.52f, -35).roll(kRight, 30).reach(kLeft, {-0.55f, 1, 0.84f});
    atHandle.arms[kLeft].fingers = 0.6f;
    Stance opening = upright({0.03f, 0.95f, 0.33f}, -52, 6);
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
    sinking.legs = {Leg{{-0.98f, 0.2f, 0.72f}, {15, -100, 0}, 15}, inSeat(driving(), 0.55f).legs[kRight]};
    sinking.arms = footIn.arms;
    Stance drawingIn = inSeat(atDoorPull(0.4f), 0.64f);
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
    motion.root = entryRoot;
    return motion;
}

/// On the ground. The path's small offsets are eased in, since he sits right over the root.
Vec3 exitHips(float time) {
    const auto path = [](float at) {
        return Vec3(sampleEvenly(kExitHipsX, at), 0, sampleEvenly(kExitHipsZ, at)) * referenceShape().humanScale;
    };
    return path(time) - path(0) * ramp(time, 0.4f, 0.15f);
}

Pose exitRoot(float time) {
    const Vec3 place = exitHips(time) + (kExitEnd - exitHips(1)) * ramp(time, 0.8f, 1);
    return {place.withY(kSeatRise * ramp(time, 0.5f, 0.28f)), {}};
}

/// He backs out from behind the door, swings it shut and steps clear, facing the way the car does.
Motion leave() {
    const auto inSeat = [](const Stance& stance) { return stance.placed(Vec3::up() * kSeatRise); };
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
    defineClip("Clips/CarExit", kExitSeconds, Playback::Once, leave);
    defineClip("Clips/CarDrive", 1, Playback::Loop, [] { return held(driving()); });
}

} // namespace content::people
