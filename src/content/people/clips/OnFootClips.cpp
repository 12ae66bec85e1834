#include "content/kit/Curves.h"
#include "content/people/body/Brushes.h"
#include "content/people/clips/Clips.h"
#include "engine/scene/Transform.h"

namespace content::people {
namespace {

Stance breathing(Stance stance, float time, float breaths) {
    const float breath = wave(time, breaths);
    stance.back.x -= 1.1f * breath;
    stance.head.x += 0.8f * breath;
    stance.hips += Vec3(0.008f * wave(time), 0.001f * breath, 0);
    for (Arm& arm : stance.arms) arm.wrist += Vec3(0.004f, 0.002f, -0.008f) * breath;
    return stance;
}

Motion idling(Keyframes keys, float breaths) {
    return {[keys = std::move(keys), breaths](float time) { return breathing(keys.at(time), time, breaths); }};
}

/// With his weight on one leg.
Stance leaningOn(int side) {
    Stance stance;
    stance.hips += Vec3(0.045f * signOf(side), -0.007f, 0);
    stance.hipsTurn.z = 4 * signOf(side);
    stance.back.z = -6 * signOf(side);
    stance.head.z = 2 * signOf(side);
    return stance;
}

Motion lookAround() {
    Stance left = leaningOn(kLeft);
    left.back.y = -12;
    left.head = {-3, -42, 0};
    const Stance right = left.mirrored();
    return idling(
        Keyframes().add(0.04f, {}).add(0.2f, left).add(0.38f, left).add(0.58f, right).add(0.78f, right).add(0.96f, {}),
        2);
}

Motion checkWatch() {
    Stance reading = leaningOn(kRight);
    reading.back.x = 4;
    reading.head = {27, -10, 0};
    reading.arms[kLeft] = {.wrist = {-0.14f, -0.17f, 0.33f}, .elbow = {1, -0.5f, 0}, .twist = 45, .fingers = 0.7f};
    Stance waiting = leaningOn(kRight);
    waiting.head = {-6, 14, 0};
    return idling(Keyframes().add(0.05f, {}).add(0.25f, reading).add(0.52f, reading).add(0.74f, waiting).add(0.96f, {}),
                  2);
}

Stance airborne() {
    Stance stance{.hips = {0, 0.98f, 0}, .hipsTurn = {4, 0, 0}, .back = {4, 0, 0}, .head = {6, 0, 0}};
    stance.legs = {Leg{{-0.13f, 0.3f, 0.16f}, {12, -7, 0}}, Leg{{0.13f, 0.27f, -0.14f}, {35, 7, 0}}};
    stance.arms.fill({.wrist = {0.38f, -0.2f, 0.16f}, .elbow = {0.3f, -0.3f, -1}, .twist = 25, .fingers = 0.15f});
    return stance;
}

Motion jump() {
    Stance push{.hips = {0, 0.93f, 0}, .hipsTurn = {14, 0, 0}, .back = {6, 0, 0}, .head = {-14, 0, 0}};
    push.roll(kLeft, 20).roll(kRight, 30);
    push.arms.fill({.wrist = {0.1f, -0.5f, -0.14f}, .fingers = 0.6f});
    Stance rising{.hips = {0, 1, 0}, .hipsTurn = {3, 0, 0}, .back = {-3, 0, 0}};
    rising.legs = {Leg{{-0.11f, 0.5f, 0.17f}, {25, -5, 0}}, Leg{{0.11f, 0.24f, -0.22f}, {55, 5, 0}}};
    rising.arms[kLeft] = {.wrist = {0.2f, -0.4f, -0.1f}, .fingers = 0.6f};
    rising.arms[kRight] = {.wrist = {0.08f, 0.02f, 0.36f}, .elbow = {0.5f, -1, 0}, .fingers = 0.6f};
    Stance tucked = rising.blended(airborne(), 0.4f);
    tucked.legs[kRight].ankle.y = 0.44f;
    return keyed(Keyframes().add(0, push).add(0.3f, rising).add(0.62f, tucked).add(1, airborne()));
}

Motion fall() {
    return {[](float time) {
        Stance stance = airborne();
        for (const int side : {kLeft, kRight}) {
            const float delay = 0.5f * side;
            stance.legs[side].ankle += Vec3(0, 0.03f * wave(time, 1, delay), 0.05f * wave(time, 1, delay + 0.25f));
            stance.arms[side].wrist +=
                Vec3(0, 0.06f * wave(time, 1, delay + 0.5f), 0.06f * wave(time, 1, delay + 0.75f));
        }
        return stance;
    }};
}

Motion land() {
    Stance touching = Stance().roll(kLeft, 15).roll(kRight, 15);
    touching.arms = airborne().arms;
    Stance absorbed{.hips = {0, 0.77f, -0.08f}, .hipsTurn = {22, 0, 0}, .back = {10, 0, 0}, .head = {-16, 0, 0}};
    absorbed.arms.fill({.wrist = {0.17f, -0.38f, 0.28f}});
    return keyed(Keyframes().add(0, touching).add(0.35f, absorbed).add(1, {}));
}

/// Forearms across the chest, elbows in and hands clear of the head: how one tucks to roll.
Arm hugging(float across) {
    return {.wrist = {-across, -0.24f, 0.2f}, .elbow = {0.7f, -1, 0.2f}, .twist = 75, .fingers = 0.7f};
}

/// Still after the tumble: on his back, turned a little aside, knees up and a forearm across his chest. Nothing
/// reaches far from the hips, so that a rider thrown off behind his bike lies clear of its rear wheel.
Stance tuckedOnBack() {
    Stance stance{.hips = {0, 0.14f, -0.3f}, .hipsTurn = {-84, 8, 0}, .back = {16, 0, -6}, .head = {24, 18, 0}};
    stance.legs = {Leg{{-0.21f, 0.15f, 0.02f}, {-10, -24, 0}, 34}, Leg{{0.13f, kAnkleHeight, -0.04f}, {0, 12, 0}, 6}};
    stance.arms[kLeft] = {.wrist = {0.16f, -0.32f, 0.14f}, .elbow = {1, 0.2f, -0.4f}, .twist = 45, .fingers = 0.45f};
    stance.arms[kRight] = {.wrist = {-0.12f, -0.26f, 0.22f}, .elbow = {1, -0.6f, 0.2f}, .twist = 70, .fingers = 0.6f};
    return stance;
}

/// On the ground with his knees up, propped on his hands.
Stance sittingOnGround() {
    Stance stance{.hips = {0, 0.16f, -0.15f}, .hipsTurn = {-42, 0, 0}, .back = {30, 0, 0}, .head = {14, 0, 0}};
    stance.legs = {Leg{{-0.17f, 0.15f, 0.1f}, {-25, -10, 0}}, Leg{{0.15f, kAnkleHeight, 0.04f}, {0, 10, 0}}};
    stance.arms.fill({.flex = -60, .fingers = 0.05f});
    return stance.reach(kLeft, {-0.32f, 0.06f, -0.36f}).reach(kRight, {0.32f, 0.06f, -0.36f});
}

/// The end of every fall: he lands on his seat at the time `landing` with his arms beating the ground beside him,
/// rolls back over a shoulder with his knees drawn in and his forearms folded on his chest, rocks back down and
/// lies still, curled.
Motion landOnBack(Keyframes& falling, float landing) {
    Stance landed = sittingOnGround();
    landed.hipsTurn.x = -58;
    landed.back.x = 36;
    landed.head.x = 30;
    landed.legs = {Leg{{-0.17f, 0.46f, 0.12f}, {-40, -12, 0}, 12}, Leg{{0.15f, 0.4f, 0.08f}, {-35, 12, 0}, 10}};
    landed.arms.fill({.wrist = {0.3f, -0.46f, 0.04f}, .elbow = {1, 0.2f, -0.3f}, .twist = -20, .fingers = 0.2f});
    // Over one shoulder: the hips above it, the shins over the chest, the head tucked aside.
    Stance rolling{
        .hips = {0.04f, 0.36f, -0.38f}, .hipsTurn = {-118, 6, 14}, .back = {40, 0, -6}, .head = {34, -14, 0}};
    rolling.legs = {Leg{{-0.12f, 0.6f, -0.34f}, {-70, -12, 0}, 10}, Leg{{0.17f, 0.54f, -0.4f}, {-60, 12, 0}, 8}};
    rolling.arms.fill(hugging(0.12f));
    Stance rocking{.hips = {0.03f, 0.2f, -0.38f}, .hipsTurn = {-98, 8, 16}, .back = {30, 0, -6}, .head = {28, 12, 0}};
    rocking.legs = {Leg{{-0.18f, 0.38f, -0.1f}, {-40, -18, 0}, 20}, Leg{{0.14f, 0.3f, -0.14f}, {-30, 12, 0}, 8}};
    rocking.arms.fill(hugging(0.08f));
    return keyed(falling.add(landing, landed)
                     .add(landing + 0.12f, rolling)
                     .add(landing + 0.27f, rocking)
                     .add(landing + 0.42f, tuckedOnBack())
                     .add(1, tuckedOnBack()));
}

Motion fallDown() {
    Stance struck{.hips = {0, 0.9f, -0.06f}, .hipsTurn = {-12, 0, 0}, .back = {-10, 8, 0}, .head = {16, 0, 0}};
    struck.legs[kLeft] = {{-0.14f, 0.24f, 0.22f}, {-20, -7, 0}};
    struck.arms.fill({.wrist = {0.2f, 0, 0.42f}, .elbow = {1, -0.6f, 0}, .fingers = 0.05f});
    Stance toppling{.hips = {0, 0.52f, -0.15f}, .hipsTurn = {-34, 0, 0}, .back = {18, 0, 0}, .head = {18, 0, 0}};
    toppling.legs = {Leg{{-0.17f, 0.34f, 0.52f}, {-45, -10, 0}}, Leg{{0.14f, 0.17f, 0.2f}, {-15, 10, 0}}};
    toppling.arms.fill({.wrist = {0.42f, -0.16f, 0.05f}, .fingers = 0.05f});
    Motion motion = landOnBack(Keyframes().add(0, {}).add(0.14f, struck).add(0.32f, toppling), 0.46f);
    // Knocked back: most of the way is flown before he lands, the rest skidded. It is root motion, so that a body
    // held where it was struck lies there, and one that is thrown along the clip flies that far.
    motion.root = [](float time) {
        return Pose{{0, 0, -sampleCurve({{0.1f, 0}, {0.46f, 1.45f}, {0.62f, 1.6f}}, time)}, {}};
    };
    motion.stance = [fall = motion.stance, root = motion.root](float time) {
        return fall(time).placed(root(time).position);
    };
    return motion;
}

/// Starts in the air, still astride over the tail with his hands just off the bars, between the saddle and where he
/// will lie.
Motion thrownOff() {
    Stance unseated{.hips = {0, 1, 0.5f}, .hipsTurn = {-20, 0, 0}, .back = {14, 0, 0}, .head = {8, 0, 0}};
    unseated.legs = {Leg{{-0.32f, 0.64f, 0.6f}, {0, -15, 0}, 22}, Leg{{0.32f, 0.6f, 0.56f}, {5, 15, 0}, 22}};
    unseated.arms.fill({.wrist = {0.16f, -0.34f, 0.34f}, .elbow = {1, -0.6f, 0}, .twist = 70, .fingers = 0.3f});
    // Knees to his chest as he goes over backwards, so that his feet clear the tail.
    Stance flying{.hips = {0, 0.8f, -0.2f}, .hipsTurn = {-50, 6, 5}, .back = {32, 0, 0}, .head = {30, 0, 0}};
    flying.legs = {Leg{{-0.2f, 0.55f, 0.1f}, {-20, -15, 0}, 15}, Leg{{0.18f, 0.5f, 0.06f}, {-15, 15, 0}, 12}};
    flying.arms.fill(hugging(0.06f));
    return landOnBack(Keyframes().add(0, unseated).add(0.14f, flying), 0.33f);
}

Motion getUp() {
    Stance gathered = sittingOnGround();
    gathered.hips = {-0.02f, 0.24f, -0.22f};
    gathered.hipsTurn = {-18, -12, 8};
    gathered.back = {38, 0, 8};
    gathered.plant(kLeft, -0.115f, -0.06f, -7).plant(kRight, 0.15f, 0.08f, 10).reach(kLeft, {-0.4f, 0.07f, -0.25f});
    gathered.legs[kLeft].kneeOut = 20;
    gathered.arms[kRight] = {.wrist = {0, -0.15f, 0.48f}, .elbow = {1, -1, 0}};
    Stance squatting{.hips = {0, 0.5f, -0.3f}, .hipsTurn = {26, 0, 0}, .back = {22, 0, 0}, .head = {-26, 0, 0}};
    squatting.legs = gathered.legs;
    squatting.arms.fill({.wrist = {0.08f, -0.2f, 0.4f}, .elbow = {1, -0.5f, -0.5f}});
    Stance rising{.hips = {0, 0.84f, -0.16f}, .hipsTurn = {14, 0, 0}, .back = {10, 0, 0}, .head = {-12, 0, 0}};
    rising.legs[kRight] = gathered.legs[kRight];
    rising.arms.fill({.wrist = {0.07f, -0.45f, 0.24f}});
    return keyed(Keyframes()
                     .add(0, tuckedOnBack())
                     .add(0.22f, sittingOnGround())
                     .add(0.42f, gathered)
                     .add(0.6f, squatting)
                     .add(0.78f, rising)
                     .add(0.97f, {}));
}

/// Only the body above the hips is played, so the whole turn is in the back.
Motion axeSwing() {
    constexpr float kHit = 0.45f;
    // The right wrist's place, and the haft's heading and elevation.
    struct Key {
        float time, backTurn;
        Vec3 wrist;
        float heading, elevation;
    };
    static constexpr Key kKeys[] = {
        {0, 5, {0.16f, 1.08f, 0.26f}, 40, 35},     {0.28f, 52, {0.36f, 1.46f, 0.02f}, 165, 42},
        {0.38f, 20, {0.3f, 1.26f, 0.3f}, 100, 22}, {kHit, -22, {0.02f, 1.16f, 0.42f}, 14, 4},
        {0.6f, -25, {0, 1.15f, 0.41f}, 12, 3},     {1, 5, {0.16f, 1.08f, 0.26f}, 40, 35}};
    Keyframes keys;
    Outline heading, elevation;
    for (const Key& key : kKeys) {
        Stance stance{.back = {10, key.backTurn, 0}, .head = {0, -0.85f * key.backTurn, 0}};
        stance.arms.fill({.elbow = {0.6f, -1, -0.3f}, .twist = 0, .fingers = 0.78f, .thumb = 0.8f});
        const Quat haft = Quat::euler(-key.elevation, key.heading, 0);
        stance.reach(kRight, key.wrist).reach(kLeft, key.wrist + haft * Vec3(0, 0.056f, -0.095f));
        keys.add(key.time, stance);
        heading.push_back({key.time, key.heading});
        elevation.push_back({key.time, key.elevation});
    }
    Motion motion = keyed(keys);
    motion.finish = [heading, elevation](float time, const HumanPoser& model) {
        // The haft leaves each fist on the thumb's side, and the edge leads with the knuckles.
        const Quat haft = Quat::euler(-sampleCurve(elevation, time), sampleCurve(heading, time), 0);
        model.orient(HumanBone::RightHand, haft * Quat::euler(0, 0, -160));
        model.orient(HumanBone::LeftHand, haft * Quat::euler(0, 0, 20));
    };
    return motion;
}

} // namespace

Stance crouching() {
    Stance stance{.hips = {0, 0.6f, -0.12f}, .hipsTurn = {30, 0, 0}, .back = {16, 0, 0}, .head = {-34, 0, 0}};
    stance.plant(kLeft, -0.16f, 0.12f, -12).plant(kRight, 0.16f, -0.16f, 14).roll(kRight, 25);
    stance.arms.fill({.wrist = {0.07f, -0.24f, 0.36f}, .elbow = {0.6f, -1, -0.4f}, .twist = 25, .fingers = 0.45f});
    return stance;
}

void defineOnFootClips() {
    defineClip("Clips/Idle1", 3.2f, Playback::Loop, [] { return idling(Keyframes().add(0, {}), 1); });
    defineClip("Clips/Idle2", 5.5f, Playback::Loop, lookAround);
    defineClip("Clips/Idle3", 5, Playback::Loop, checkWatch);
    defineClip("Clips/CrouchIdle", 2.6f, Playback::Loop, [] { return idling(Keyframes().add(0, crouching()), 1); });
    defineClip("Clips/Jump", 0.5f, Playback::Once, jump);
    defineClip("Clips/Fall", 0.9f, Playback::Loop, fall);
    defineClip("Clips/Land", 0.35f, Playback::Once, land);
    defineClip("Clips/FallDown", 1.2f, Playback::Once, fallDown);
    defineClip("Clips/ThrownOff", 1.2f, Playback::Once, thrownOff);
    defineClip("Clips/GetUp", 1.5f, Playback::Once, getUp);
    defineClip("Clips/AxeSwing", 1, Playback::Once, axeSwing);
}

} // namespace content::people
