// The on-foot kit's own clips: a pistol and a rifle held at the aim and at the ready, a reload, a blade's slash, the
// fists' jab and cross, and lying prone and crawling.
#include "content/kits/KitFists.h"
#include "content/kits/KqoContent.h"
#include "content/people/clips/Clips.h"

namespace content::kqo {
namespace {

using namespace people;

/// A breath over a held stance, so that nobody stands like a mannequin.
Motion breathingOver(Stance stance) {
    return kits::breathingOver(stance, 0.8f, 0.003f);
}

/// Feet apart, the left a little ahead, knees soft: the stance behind a gun.
Stance shootingFeet() {
    Stance stance{.hips = {0, 0.955f, 0}, .hipsTurn = {4, 12, 0}, .back = {6, -10, 0}, .head = {2, -4, 0}};
    stance.plant(kLeft, -0.15f, 0.1f, -6).plant(kRight, 0.16f, -0.12f, 24);
    stance.legs[kLeft].kneeOut = 4;
    return stance;
}

/// Both arms out before the eyes, the right hand on the grip and the left cupping it.
Stance pistolAim() {
    Stance stance = shootingFeet();
    stance.arms[kRight] = {.elbow = {0.5f, -1, -0.1f}, .twist = 80, .fingers = 0.85f, .thumb = 0.5f};
    stance.arms[kLeft] = {.elbow = {0.6f, -1, -0.2f}, .twist = 60, .fingers = 0.8f, .thumb = 0.6f};
    return stance.reach(kRight, {0.04f, 1.42f, 0.52f}).reach(kLeft, {0.0f, 1.39f, 0.47f});
}

/// The pistol held low before the belly, muzzle to the ground ahead.
Stance pistolReady() {
    Stance stance{.back = {3, 0, 0}};
    stance.arms[kRight] = {.elbow = {0.4f, -1, -0.4f}, .twist = 70, .fingers = 0.85f, .thumb = 0.5f};
    stance.arms[kLeft] = {.elbow = {0.4f, -1, -0.4f}, .twist = 50, .fingers = 0.6f, .thumb = 0.5f};
    return stance.reach(kRight, {0.08f, 1.02f, 0.3f}).reach(kLeft, {0.03f, 1.0f, 0.27f});
}

/// The rifle's stock in the right shoulder, the cheek down on it, the left hand far out on the handguard.
Stance rifleAim() {
    Stance stance = shootingFeet();
    stance.hipsTurn.y = 22;
    stance.back = {8, -20, 0};
    stance.head = {6, -2, -6};
    stance.arms[kRight] = {.elbow = {1, -0.6f, -0.3f}, .twist = 85, .fingers = 0.85f, .thumb = 0.6f};
    stance.arms[kLeft] = {.elbow = {0.3f, -1, 0}, .twist = 40, .fingers = 0.7f, .thumb = 0.5f};
    return stance.reach(kRight, {0.12f, 1.38f, 0.2f}).reach(kLeft, {0.02f, 1.33f, 0.5f});
}

/// The rifle across the body, muzzle down and to the left: at the ready.
Stance rifleReady() {
    Stance stance{.hipsTurn = {0, 6, 0}, .back = {4, -4, 0}};
    stance.arms[kRight] = {.elbow = {0.6f, -1, -0.6f}, .twist = 70, .fingers = 0.85f, .thumb = 0.6f};
    stance.arms[kLeft] = {.elbow = {0.3f, -1, -0.3f}, .twist = 30, .fingers = 0.7f, .thumb = 0.5f};
    return stance.reach(kRight, {0.16f, 1.08f, 0.16f}).reach(kLeft, {-0.1f, 1.12f, 0.36f});
}

/// Out with the empty magazine, the left hand down to the belt for a full one, in, and the slide racked.
Motion pistolReload() {
    Stance held = pistolReady();
    held.reach(kRight, {0.04f, 1.16f, 0.34f});
    Stance toBelt = held;
    toBelt.arms[kLeft] = {.elbow = {0.2f, -1, -0.6f}, .twist = 10, .fingers = 0.7f};
    toBelt.reach(kLeft, {-0.16f, 0.98f, 0.08f});
    toBelt.head.x = 18;
    Stance inserting = held;
    inserting.reach(kLeft, {0.03f, 1.08f, 0.33f});
    inserting.head.x = 20;
    Stance racking = held;
    racking.reach(kLeft, {0.05f, 1.2f, 0.3f});
    return keyed(Keyframes()
                     .add(0, pistolReady())
                     .add(0.12f, held)
                     .add(0.35f, toBelt)
                     .add(0.6f, inserting)
                     .add(0.78f, racking)
                     .add(0.86f, held)
                     .add(1, pistolReady()));
}

/// Fists up before the chin.
Stance guard() {
    Stance stance = kits::fistsUp();
    stance.arms.fill({.elbow = {0.4f, -1, -0.2f}, .twist = 60, .fingers = 1, .thumb = 0.9f});
    return stance.reach(kLeft, {-0.1f, 1.46f, 0.3f}).reach(kRight, {0.12f, 1.42f, 0.2f});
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

/// A blade drawn back over the right shoulder and brought down across the body.
Motion slash() {
    Stance raised{.hipsTurn = {0, -18, 0}, .back = {-4, -24, 0}, .head = {0, 6, 0}};
    raised.plant(kLeft, -0.15f, 0.12f, -8).plant(kRight, 0.16f, -0.12f, 20);
    raised.arms[kRight] = {.elbow = {1, 0.4f, -0.4f}, .twist = 20, .fingers = 0.9f, .thumb = 0.8f};
    raised.arms[kLeft] = {.elbow = {0.4f, -1, -0.2f}, .twist = 40, .fingers = 0.7f};
    raised.reach(kRight, {0.34f, 1.62f, -0.05f}).reach(kLeft, {-0.14f, 1.22f, 0.3f});
    Stance through = raised;
    through.hipsTurn.y = 26;
    through.back = {14, 30, 0};
    through.head.y = -8;
    through.arms[kRight] = {.elbow = {0.5f, -1, -0.2f}, .twist = 70, .fingers = 0.9f, .thumb = 0.8f};
    through.reach(kRight, {-0.32f, 1.0f, 0.42f}).reach(kLeft, {-0.24f, 1.18f, 0.12f});
    const Stance ready = guard();
    return keyed(Keyframes().add(0, ready).add(0.3f, raised).add(0.48f, through).add(1, ready));
}

/// Flat on the belly, propped on the forearms, looking ahead.
Stance lyingProne(float crawl) {
    Stance stance{.hips = {0, 0.2f, -0.45f}, .hipsTurn = {86, 0, 0}, .back = {-10, 0, 0}, .head = {-50, 0, 0}};
    stance.legs = {Leg{{-0.16f - 0.04f * crawl, 0.09f, -1.32f + 0.18f * crawl}, {-82, -12, 0}, 30 * crawl},
                   Leg{{0.17f, 0.09f, -1.32f - 0.02f * crawl}, {-80, 12, 0}}};
    stance.arms.fill({.elbow = {1, -0.5f, 0.2f}, .twist = 80, .fingers = 0.6f});
    return stance.reach(kLeft, {-0.3f + 0.04f * crawl, 0.16f, 0.22f + 0.2f * crawl})
        .reach(kRight, {0.3f, 0.16f, 0.22f - 0.1f * crawl});
}

/// Elbows and knees in turn, the body sliding forward a stride a cycle.
Motion proneCrawl() {
    return keyed(Keyframes().add(0, lyingProne(1)).add(0.5f, lyingProne(-1).mirrored()).add(1, lyingProne(1)));
}

/// A blow taken in the chest: the shoulders thrown back and round, and the body gathering itself again.
Motion flinch() {
    Stance struck{.hipsTurn = {-4, 0, 0}, .back = {-14, 12, 6}, .head = {-12, 10, 0}};
    struck.arms.fill({.elbow = {0.6f, -1, -0.2f}, .twist = 40, .fingers = 0.5f});
    struck.reach(kLeft, {-0.3f, 1.1f, 0.18f}).reach(kRight, {0.32f, 1.12f, 0.12f});
    return keyed(Keyframes().add(0, {}).add(0.2f, struck).add(1, {}));
}

// The walking dead: hunched, arms held out before it, one foot dragged.

constexpr float kShambleSeconds = 1.6f, kShambleStride = 1.76f;

Stance hunched(float time) {
    Stance stance{.hips = {0, 0.9f, 0}, .hipsTurn = {14, 0, 0}, .back = {18, 0, 0}, .head = {-16, 0, 0}};
    const float sway = wave(time, 1);
    stance.hipsTurn.z = 4 * sway;
    stance.back.z = -6 * sway;
    stance.head += Vec3{0, 6 * wave(time, 1, 0.3f), 8 * sway};
    stance.arms[kLeft] = {.elbow = {0.3f, -1, 0}, .twist = 70, .fingers = 0.45f, .thumb = 0.3f};
    stance.arms[kRight] = {.elbow = {0.3f, -1, 0}, .twist = 80, .fingers = 0.55f, .thumb = 0.3f};
    return stance.reach(kLeft, {-0.2f, 1.24f + 0.03f * sway, 0.42f}).reach(kRight, {0.2f, 1.18f - 0.03f * sway, 0.46f});
}

/// Two steps a cycle: the left leg swings, the right is dragged through low, the feet still on the ground while they
/// bear him.
Motion shamble() {
    Motion motion{[](float time) {
        Stance stance = hunched(time);
        const float bob = wave(time, 2, 0.1f);
        stance.hips.y -= 0.025f * bob;
        for (const int side : {kLeft, kRight}) {
            const float phase = math::repeat(time + 0.5f * float(side), 1.f);
            const float x = 0.13f * signOf(side);
            const float reach = kShambleStride / 4;
            Leg leg;
            if (phase < 0.55f) {
                const float along = phase / 0.55f;
                leg = {{x, kAnkleHeight, reach - 2 * reach * along}, {0, 6 * signOf(side), 0}};
            } else {
                const float swing = (phase - 0.55f) / 0.45f;
                const float lift = side == kLeft ? 0.11f : 0.035f;
                leg = {{x, kAnkleHeight + lift * math::sinDeg(180 * swing), -reach + 2 * reach * math::smooth01(swing)},
                       {side == kLeft ? -10.f : 14.f, 6 * signOf(side), 0},
                       side == kRight ? 8.f : 0.f};
            }
            stance.legs[side] = leg;
        }
        return stance;
    }};
    motion.root = [](float time) { return Pose{{0, 0, kShambleStride * time}, {}}; };
    return motion;
}

Motion zombieIdle() {
    return {[](float time) {
        Stance stance = hunched(time);
        stance.plant(kLeft, -0.15f, 0.06f, -10).plant(kRight, 0.14f, -0.08f, 14);
        return stance;
    }};
}

/// Both arms thrown up and raked down at the face before it.
Motion claw() {
    Stance raised = hunched(0);
    raised.back.x = 4;
    raised.head.x = -26;
    raised.reach(kLeft, {-0.26f, 1.62f, 0.3f}).reach(kRight, {0.26f, 1.66f, 0.26f});
    raised.arms[kLeft].fingers = raised.arms[kRight].fingers = 0.3f;
    Stance raked = hunched(0);
    raked.back.x = 30;
    raked.head.x = -10;
    raked.reach(kLeft, {-0.06f, 1.05f, 0.62f}).reach(kRight, {0.08f, 1.0f, 0.66f});
    raked.arms[kLeft].fingers = raked.arms[kRight].fingers = 0.7f;
    return keyed(Keyframes().add(0, hunched(0)).add(0.3f, raised).add(0.5f, raked).add(1, hunched(0)));
}

void define(const char* name, float seconds, Playback playback, std::function<Motion()> recipe) {
    defineClip(kClipFolder + std::string(name), seconds, playback, std::move(recipe));
}

} // namespace

void defineClips() {
    define("PistolAim", 2.6f, Playback::Loop, [] { return breathingOver(pistolAim()); });
    define("PistolReady", 3.2f, Playback::Loop, [] { return breathingOver(pistolReady()); });
    define("RifleAim", 2.6f, Playback::Loop, [] { return breathingOver(rifleAim()); });
    define("RifleReady", 3.2f, Playback::Loop, [] { return breathingOver(rifleReady()); });
    define("PistolReload", 1.6f, Playback::Once, pistolReload);
    define("Guard", 2.4f, Playback::Loop, [] { return breathingOver(guard()); });
    define("Jab", 0.5f, Playback::Once, [] { return blow(jab()); });
    define("Cross", 0.55f, Playback::Once, [] { return blow(cross()); });
    define("Slash", 0.6f, Playback::Once, slash);
    define("ProneIdle", 3, Playback::Loop, [] { return breathingOver(lyingProne(0)); });
    define("ProneCrawl", 1.4f, Playback::Loop, proneCrawl);
    define("Shamble", kShambleSeconds, Playback::Loop, shamble);
    define("ZombieIdle", 3.4f, Playback::Loop, zombieIdle);
    define("Claw", 0.7f, Playback::Once, claw);
    define("Flinch", 0.45f, Playback::Once, flinch);
}

} // namespace content::kqo
