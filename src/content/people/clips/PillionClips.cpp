#include "content/people/clips/Clips.h"

// The pillion passenger's own clips. The seat code measures where each starts and ends and slides him the rest of the
// way, then fits his feet to the pegs and his hands to the rider; these only have to be close on every bike. Everything
// is acted from the bike's left, the bike on his right, facing the way it points; the right-hand ones are mirrors.
namespace content::people {
namespace {

constexpr const char* kFolder = "PassageiroDeMoto/";

// Where the pillion hips sit against his standing place on our bikes: 0.68 m in, a little behind it, and about as high
// as standing hips, the seat being that tall.
constexpr Vec3 kSeat{0.675f, 0.95f, -0.108f};
// The feet on the pegs, from the seat: out, down and forwards, so that his knees bend as a seated man's do.
constexpr Vec3 kPeg{0.17f, -0.6f, 0.2f};

Vec3 peg(int side) {
    return kSeat + Vec3(kPeg.x * signOf(side), kPeg.y, kPeg.z);
}

/// Astride the pillion: upright behind the rider, knees out round him, hands on his own thighs.
Stance seated(float lean = 0) {
    Stance stance{
        .hips = kSeat, .hipsTurn = {8 + lean * 0.4f, 0, 0}, .back = {6 + lean, 0, 0}, .head = {-8 - lean, 0, 0}};
    for (const int side : {kLeft, kRight}) {
        stance.legs[side] = {peg(side), {18, 6 * signOf(side), 0}, 14};
        stance.arms[side] = {.elbow = {1, -0.4f, -0.6f}, .twist = 70, .flex = 10, .fingers = 0.4f, .thumb = 0.3f};
    }
    const float forwards = 0.27f + lean * 0.004f;
    return stance.reach(kLeft, kSeat + Vec3(-0.13f, 0.07f, forwards))
        .reach(kRight, kSeat + Vec3(0.13f, 0.07f, forwards));
}

/// Turned to the bike, his right hand on the seat and his left on the rail behind it.
Stance facingTheBike() {
    Stance stance{.hips = {0.12f, 0.95f, -0.06f}, .hipsTurn = {10, 55, 0}, .back = {14, 10, 0}, .head = {6, 10, 0}};
    stance.plant(kLeft, -0.04f, -0.12f, 40).plant(kRight, 0.26f, 0.06f, 70);
    stance.arms.fill({.elbow = {1, -0.5f, -0.3f}, .twist = 40, .fingers = 0.55f});
    return stance.reach(kRight, kSeat + Vec3(-0.05f, 0.02f, 0.18f)).reach(kLeft, kSeat + Vec3(-0.1f, 0.02f, -0.3f));
}

/// His left foot up on the left peg, his weight still on the right.
Stance footOnPeg() {
    Stance stance = facingTheBike();
    stance.hips = {0.26f, 1.0f, -0.08f};
    stance.hipsTurn = {16, 62, -4};
    stance.back = {20, 6, 0};
    stance.legs[kLeft] = {peg(kLeft) + Vec3(-0.04f, 0, 0), {10, 60, 0}, 25};
    stance.plant(kRight, 0.22f, 0.02f, 70).roll(kRight, 18);
    return stance.reach(kRight, kSeat + Vec3(-0.02f, 0.04f, 0.16f)).reach(kLeft, kSeat + Vec3(-0.1f, 0.04f, -0.3f));
}

/// Up on the peg, swinging the right leg high over the tail.
Stance legOverTail() {
    Stance stance{.hips = kSeat + Vec3(-0.2f, 0.2f, 0.02f),
                  .hipsTurn = {30, 40, 26},
                  .back = {16, -6, -24},
                  .head = {-18, -10, -8}};
    stance.legs[kLeft] = {peg(kLeft), {18, 30, 0}, 30};
    stance.legs[kRight] = {kSeat + Vec3(0.12f, 0.42f, -0.62f), {60, 40, 20}, 60};
    stance.arms.fill({.elbow = {1, -0.5f, -0.3f}, .twist = 40, .fingers = 0.6f});
    return stance.reach(kRight, kSeat + Vec3(0, 0.05f, 0.2f)).reach(kLeft, kSeat + Vec3(-0.12f, 0.04f, -0.26f));
}

/// Over the seat and coming down on it, the right foot finding its peg.
Stance settling() {
    Stance stance = seated();
    stance.hips += Vec3(-0.04f, 0.06f, 0);
    stance.hipsTurn = {14, 8, 6};
    stance.back = {12, 0, -6};
    stance.legs[kRight] = {peg(kRight) + Vec3(0.08f, 0.16f, -0.14f), {30, 20, 0}, 30};
    return stance;
}

Keyframes mountKeys() {
    return Keyframes()
        .add(0, {})
        .add(0.18f, facingTheBike())
        .add(0.36f, footOnPeg())
        .add(0.56f, legOverTail())
        .add(0.76f, settling())
        .add(0.9f, seated())
        .add(1, seated());
}

/// Getting off is getting on played backwards, a little quicker off the seat. It is acted with its root this much
/// nearer the bike than where he lands: the seat code takes the clip's measures only when its root starts within half
/// a metre of his seated hips, and lets the clip carry him out.
constexpr float kOffTheSeat = 0.3f;

Motion dismount() {
    const Vec3 out{-kOffTheSeat, 0, 0};
    Keyframes keys;
    keys.add(0, seated().placed(out))
        .add(0.08f, seated().placed(out))
        .add(0.24f, settling().placed(out))
        .add(0.44f, legOverTail().placed(out))
        .add(0.62f, footOnPeg().placed(out))
        .add(0.8f, facingTheBike().placed(out))
        .add(1, Stance{}.placed(out));
    return keyed(keys);
}

/// Sits and looks about him, breathing.
Motion ridingIdle() {
    return {[](float time) {
        Stance stance = seated();
        stance.hips.y += 0.004f * wave(time, 2);
        stance.back.x += 1.2f * wave(time, 2, 0.2f);
        stance.head.y = 24 * wave(time, 1) * std::abs(wave(time, 1));
        stance.head.x -= 4 * wave(time, 1, 0.25f);
        return stance;
    }};
}

/// Thrown forwards against the rider, braced.
Motion braking() {
    return held(seated(22));
}

/// Tucked in behind the rider at speed, swaying a little in the wind.
Motion fast() {
    return {[](float time) {
        Stance stance = seated(14);
        stance.back.z = 2 * wave(time, 1);
        stance.head.z = -2 * wave(time, 1, 0.1f);
        return stance;
    }};
}

std::string path(const char* name) {
    return std::string(kFolder) + name;
}

} // namespace

void definePillionClips() {
    defineClip(path("AS_Idle_Riding_Passenger"), 4, Playback::Loop, ridingIdle);
    defineClip(path("AS_Mount_Left_Passenger"), 1.6f, Playback::Once, [] { return keyed(mountKeys()); });
    defineClip(path("AS_Dismount_Left_Passenger"), 1.4f, Playback::Once, dismount);
    defineMirroredClip(path("AS_Mount_Right_Passenger"), path("AS_Mount_Left_Passenger"), "AS_Mount_Right_Passenger");
    defineMirroredClip(path("AS_Dismount_Right_Passenger"), path("AS_Dismount_Left_Passenger"),
                       "AS_Dismount_Right_Passenger");
    defineClip(path("AS_Brake_Passenger"), 1, Playback::Loop, braking);
    defineClip(path("AS_Drive_Fast_Loop_Passenger"), 2, Playback::Loop, fast);
}

} // namespace content::people
