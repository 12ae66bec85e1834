/*
 * Makes the clips for getting on a horse, riding it and getting off. The mount is keyed from
 * standing to the ride's first pose, with the root moving to the saddle on its own curve, and the
 * dismount is that motion reversed. Since the seated pose and the saddle's position are shared by
 * all three, changing either moves the ride and both transitions together.
 */
#include "content/people/body/Brushes.h"
#include "content/people/clips/Clips.h"

// The stage's origin is where he stands to mount. The ride carries his root from there up and across to the saddle.
namespace content::people {
namespace {

constexpr Vec3 kSaddle{0.75f, 1.56f, 0};
constexpr float kClimbSeconds = 1.2f;

/// Seated, with the top of the saddle at the origin.
Stance riding(float time) {
    // The head undoes the back's sway: their pitches always add up to 1 degree.
    Stance stance{.hips = {0, 0.11f, 0}, .back = {5 + wave(time), 0, 0}, .head = {-4 - wave(time), 0, 0}};
    stance.legs = {Leg{{-0.38f, -0.55f, 0.1f}, {-10, -18, 0}, 24}, Leg{{0.38f, -0.55f, 0.1f}, {-10, 18, 0}, 24}};
    // Replaces both arms whole, so it must come before the reaches.
    stance.arms.fill({.elbow = {0.5f, -0.5f, -1}, .twist = 25, .fingers = 0.85f, .thumb = 0.6f});
    return stance.reach(kLeft, {-0.09f, 0.27f, 0.3f}).reach(kRight, {0.09f, 0.27f, 0.3f});
}

Motion ride() {
    return {[](float time) { return riding(time).placed(kSaddle); }, [](float) { return Pose{kSaddle, {}}; }, {}};
}

// Pins both hands to fixed points on the saddle while the body moves between keys. It overwrites
// the arms of the stance it is given.
Stance holdingSaddle(Stance stance) {
    stance.arms.fill({.elbow = {1, -0.6f, -0.4f}, .twist = 50, .fingers = 0.6f});
    return stance.reach(kLeft, kSaddle + Vec3(-0.14f, 0.08f, 0.3f)).reach(kRight, kSaddle + Vec3(-0.04f, 0.08f, 0.14f));
}

Motion mount() {
    // Time 0 of the ride, so the mount ends where the loop begins.
    const Stance seated = riding(0).placed(kSaddle);
    const Leg inStirrup{seated.legs[kLeft].ankle, {0, 25, 0}, 15};
    Stance reaching{.hips = {0.06f, 0.98f, -0.04f}, .hipsTurn = {-4, 48, 0}, .back = {12, 10, 0}, .head = {-12, 0, 0}};
    reaching.legs[kLeft] = {inStirrup.ankle - Vec3(0.04f, 0.22f, -0.1f), inStirrup.turn, 20};
    reaching.roll(kRight, 20);
    Stance rising{.hips = {0.22f, 1.56f, -0.14f}, .hipsTurn = {26, 48, 0}, .back = {20, 0, 0}, .head = {-22, 0, 0}};
    rising.legs = {inStirrup, Leg{{0.14f, 0.86f, -0.4f}, {50, 40, 0}}};
    Stance crossing{.hips = {0.48f, 1.8f, -0.1f}, .hipsTurn = {46, 20, 24}, .back = {12, 0, -16}, .head = {-34, 0, 0}};
    // The right ankle passes 0.24 m above the saddle's top.
    crossing.legs = {inStirrup, Leg{{0.82f, 1.8f, -0.74f}, {70, 35, 15}, 40}};
    Stance settling = seated;
    settling.hips += Vec3(-0.06f, 0.07f, -0.02f);
    settling.hipsTurn = {18, 4, 8};
    settling.legs[kRight] = {{1.26f, 1.3f, -0.14f}, {25, 25, 0}, 30};
    Keyframes keys;
    keys.add(0, {})
        .add(0.2f, holdingSaddle(reaching))
        .add(0.44f, holdingSaddle(rising))
        .add(0.63f, holdingSaddle(crossing))
        .add(0.8f, holdingSaddle(settling))
        .add(0.97f, seated);
    Motion motion = keyed(keys);
    motion.root = [](float time) {
        // Up first, then across: at 0.4 he has risen half of the 1.56 m and not yet moved
        // sideways. Both finish by 0.9, before the seated key.
        return Pose{kSaddle * Vec3(ramp(time, 0.4f, 0.9f), ramp(time, 0.15f, 0.65f), 0), {}};
    };
    motion.recordedAxes = {};
    return motion;
}

Motion dismount() {
    return reversed(mount());
}

} // namespace

void defineHorseClips() {
    defineClip("Clips/HorseMount", kClimbSeconds, Playback::Once, mount);
    defineClip("Clips/HorseDismount", kClimbSeconds, Playback::Once, dismount);
    // One sway a cycle, so the loop closes.
    defineClip("Clips/HorseRide", 2.4f, Playback::Loop, ride);
}

} // namespace content::people
