// The humanoid kit's own clips: the climb over a ledge, swimming, getting up from the front, the guard, the aim
// and the three blows of the unarmed combo.
#include "content/kits/KitFists.h"
#include "content/kits/PelvraContent.h"
#include "content/people/clips/Clips.h"

namespace content::pelvra {
namespace {

using namespace people;

/// Fists up before the chin, weight on the balls of the feet.
Stance guard() {
    Stance stance = kits::fistsUp();
    stance.legs[kLeft].kneeOut = 6;
    stance.arms.fill({.elbow = {0.4f, -1, -0.2f}, .twist = 60, .fingers = 1, .thumb = 0.9f});
    return stance.reach(kLeft, {-0.1f, 1.46f, 0.3f}).reach(kRight, {0.12f, 1.42f, 0.2f});
}

/// Both hands forward on the weapon's grip at shoulder height. The aim turns the chest some 53 degrees to the right,
/// so the hands are posed that much to the left of where they end: on a pistol held at its aiming preset.
Stance aim() {
    Stance stance{.hips = {0, 0.965f, 0}, .hipsTurn = {2, 8, 0}, .back = {4, -6, 0}, .head = {2, -2, 0}};
    stance.plant(kLeft, -0.13f, 0.08f, -8).plant(kRight, 0.14f, -0.08f, 18);
    stance.arms.fill({.elbow = {0.5f, -1, -0.1f}, .twist = 80, .fingers = 0.8f, .thumb = 0.6f});
    return stance.reach(kRight, {-0.36f, 1.41f, 0.61f}).reach(kLeft, {-0.32f, 1.4f, 0.52f});
}

Motion breathingOver(Stance stance) {
    return kits::breathingOver(stance, 1, 0.004f);
}

Motion blow(Stance strike) {
    return kits::blow(guard(), strike);
}
Stance jab() {
    return kits::jab(guard());
}
Stance cross() {
    return kits::cross(guard());
}

Stance kick() {
    Stance stance = guard();
    stance.hipsTurn = {-12, -28, 4};
    stance.back = {-6, 26, 0};
    stance.legs[kRight] = {{0.08f, 1.02f, 0.62f}, {-70, 20, 0}, 10};
    stance.plant(kLeft, -0.12f, 0.05f, -40).roll(kLeft, 15);
    return stance;
}

// The climb is timed against its path: the body is carried up and on by the path maker between its three events
// (24 %, 66 % and 93 % of the clip), so the hands are posed where the ledge's edge then lies against the root.
constexpr float kClimbSeconds = 2.2f;

/// The ledge's top and edge as seen from the root, for a ledge 1.4 m high with his front 0.3 m from its face.
struct LedgeSeen {
    float top;
    float edge;
};

LedgeSeen ledgeAt(float time) {
    const float t = time * kClimbSeconds, a = 0.24f * kClimbSeconds, b = 0.66f * kClimbSeconds,
                c = 0.93f * kClimbSeconds;
    float rise = -1.5f, on = 0;
    if (t >= a) {
        const float pull = std::exp(-(std::min(t, b) - a));
        rise = 0.8f - 2.3f * pull;
        on = 1 - pull;
    }
    if (t >= b) {
        const float pull = std::exp(-(std::min(t, c) - b));
        rise = 1.3f - (1.3f - rise) * pull;
        on += 1 - pull;
    }
    if (t >= c) rise -= 0.5f * 9.81f * math::square(t - c);
    return {-rise, 0.3f - on};
}

Stance climbAt(float time, const Stance& body) {
    const LedgeSeen ledge = ledgeAt(time);
    Stance stance = body;
    stance.arms.fill({.elbow = {0.5f, -0.3f, -1}, .twist = 20, .fingers = 0.85f});
    return stance.reach(kLeft, {-0.24f, ledge.top + 0.04f, ledge.edge + 0.06f})
        .reach(kRight, {0.24f, ledge.top + 0.04f, ledge.edge + 0.06f});
}

Motion climb() {
    // Reaching up to the lip.
    Stance reach{.hips = {0, 0.97f, -0.04f}, .hipsTurn = {-4, 0, 0}, .back = {-8, 0, 0}, .head = {-22, 0, 0}};
    reach.roll(kLeft, 20).roll(kRight, 25);
    // Hanging from it, walking the feet up the face.
    Stance hanging{.hips = {0, 0.92f, -0.14f}, .hipsTurn = {8, 0, 0}, .back = {6, 0, 0}, .head = {-16, 0, 0}};
    hanging.legs = {Leg{{-0.12f, 0.3f, 0.12f}, {-20, -8, 0}, 10}, Leg{{0.12f, 0.12f, 0.02f}, {20, 8, 0}}};
    // Chest over the edge, a knee coming up on to the top.
    Stance over{.hips = {0, 0.78f, -0.2f}, .hipsTurn = {38, 0, 0}, .back = {24, 0, 0}, .head = {-26, 0, 0}};
    over.legs = {Leg{{-0.12f, 0.22f, -0.32f}, {30, -8, 0}}, Leg{{0.13f, 0.5f, 0.08f}, {-35, 8, 0}, 14}};
    // One foot on the top, the other following: the crouch is lowered to the top as the root rises past it.
    const auto crouchOn = [](float top, float lift) {
        Stance stance = crouching();
        stance.hips.y += top;
        for (Leg& leg : stance.legs) leg.ankle.y += top;
        stance.legs[kRight].ankle += Vec3(0, lift, -0.18f * (lift > 0));
        return stance;
    };

    Keyframes keys;
    keys.add(0, climbAt(0, reach))
        .add(0.24f, climbAt(0.24f, reach))
        .add(0.42f, climbAt(0.42f, hanging))
        .add(0.62f, climbAt(0.62f, over));
    const Stance stepping = crouchOn(ledgeAt(0.8f).top, 0.25f);
    keys.add(0.8f, climbAt(0.8f, stepping).blended(stepping, 0.4f));
    const Stance crouched = crouchOn(ledgeAt(0.93f).top, 0);
    keys.add(0.93f, crouched).add(1, crouchOn(ledgeAt(1).top, 0));
    return keyed(keys);
}

/// Upright in deep water, the head just clear, legs cycling and hands sculling.
Motion tread() {
    return {[](float time) {
        Stance stance{.hips = {0, 0.96f, 0}, .hipsTurn = {6, 0, 0}, .back = {4, 0, 0}, .head = {-6, 0, 0}};
        for (const int side : {kLeft, kRight}) {
            const float turn = wave(time, 1, 0.5f * side);
            stance.legs[side] = Leg{{0.14f * signOf(side), 0.3f + 0.12f * turn, 0.08f * wave(time, 1, 0.25f + side)},
                                    {-30 + 20 * turn, 10 * signOf(side), 0},
                                    12};
            stance.arms[side] = {.elbow = {1, -0.4f, 0}, .twist = -40 + 50 * wave(time, 2), .fingers = 0.1f};
            stance.reach(side, {0.32f * signOf(side) + 0.1f * signOf(side) * wave(time, 2), 1.22f, 0.28f});
        }
        return stance;
    }};
}

/// Breaststroke, the body tipped forward, the chin held up out of the water.
Motion swim() {
    const auto at = [](float reachOut, float sweep, float kick) {
        // Held a little higher than he stands, so that his face clears the water as his body tips.
        Stance stance{.hips = {0, 1.14f, -0.1f}, .hipsTurn = {48, 0, 0}, .back = {8, 0, 0}, .head = {-48, 0, 0}};
        for (const int side : {kLeft, kRight}) {
            const float s = signOf(side);
            stance.legs[side] = Leg{{(0.12f + 0.22f * (1 - kick)) * s, 0.74f - 0.2f * kick, -0.4f - 0.35f * kick},
                                    {-40 + 60 * kick, 25 * s, 0},
                                    30 * (1 - kick)};
            stance.arms[side] = {.elbow = {1, -0.2f, 0}, .twist = -70, .fingers = 0.05f, .thumb = 0.1f};
            stance.reach(side, {(0.12f + 0.45f * sweep) * s, 1.42f - 0.08f * sweep, 0.25f + 0.5f * reachOut});
        }
        return stance;
    };
    return keyed(Keyframes()
                     .add(0, at(1, 0, 1))
                     .add(0.3f, at(0.6f, 1, 1))
                     .add(0.5f, at(0, 0.3f, 0))
                     .add(0.7f, at(0.5f, 0, 0.2f))
                     .add(1, at(1, 0, 1)));
}

Motion getUpFront() {
    Stance prone{.hips = {0, 0.13f, -0.55f}, .hipsTurn = {88, 0, 0}, .back = {0, 0, 0}, .head = {-30, 12, 0}};
    prone.legs = {Leg{{-0.14f, 0.08f, -1.35f}, {-80, -10, 0}}, Leg{{0.16f, 0.09f, -1.3f}, {-75, 12, 0}}};
    prone.arms.fill({.elbow = {1, 0.6f, 0}, .twist = 80, .fingers = 0.1f});
    prone.reach(kLeft, {-0.34f, 0.06f, 0.1f}).reach(kRight, {0.34f, 0.06f, 0.05f});
    Stance pressed = prone;
    pressed.hips = {0, 0.42f, -0.5f};
    pressed.hipsTurn.x = 60;
    pressed.head.x = -40;
    pressed.reach(kLeft, {-0.3f, 0.04f, 0.08f}).reach(kRight, {0.3f, 0.04f, 0.05f});
    Stance kneeling{.hips = {0, 0.6f, -0.42f}, .hipsTurn = {20, 0, 0}, .back = {30, 0, 0}, .head = {-30, 0, 0}};
    kneeling.legs = {Leg{{-0.14f, 0.1f, -0.85f}, {-70, -6, 0}}, Leg{{0.15f, kAnkleHeight, -0.1f}, {0, 8, 0}}};
    kneeling.arms.fill({.elbow = {1, -0.4f, 0}, .twist = 40, .fingers = 0.3f});
    kneeling.reach(kLeft, {-0.25f, 0.5f, -0.05f}).reach(kRight, {0.22f, 0.55f, -0.05f});
    Stance rising{.hips = {0, 0.82f, -0.2f}, .hipsTurn = {24, 0, 0}, .back = {12, 0, 0}, .head = {-14, 0, 0}};
    rising.plant(kLeft, -0.12f, -0.42f, -6).plant(kRight, 0.14f, -0.1f, 8).roll(kLeft, 40);
    rising.arms.fill({.wrist = {0.08f, -0.48f, 0.2f}});
    return keyed(Keyframes()
                     .add(0, prone)
                     .add(0.12f, prone)
                     .add(0.34f, pressed)
                     .add(0.56f, kneeling)
                     .add(0.78f, rising)
                     .add(0.97f, {}));
}

void define(const char* name, float seconds, Playback playback, std::function<Motion()> recipe) {
    defineClip(kClipFolder + std::string(name), seconds, playback, std::move(recipe));
}

} // namespace

void defineClips() {
    define("GuardIdle", 2.4f, Playback::Loop, [] { return breathingOver(guard()); });
    define("AimIdle", 3, Playback::Loop, [] { return breathingOver(aim()); });
    define("Punch1", 0.55f, Playback::Once, [] { return blow(jab()); });
    define("Punch2", 0.6f, Playback::Once, [] { return blow(cross()); });
    define("Punch3", 0.8f, Playback::Once, [] { return blow(kick()); });
    define("Climb", kClimbSeconds, Playback::Once, climb);
    define("Tread", 1.6f, Playback::Loop, tread);
    define("Swim", 1.3f, Playback::Loop, swim);
    define("GetUpFront", 1.5f, Playback::Once, getUpFront);
}

} // namespace content::pelvra
