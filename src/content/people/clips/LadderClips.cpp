#include "content/jobs/Escada.h"
#include "content/people/body/Brushes.h"
#include "content/people/clips/Clips.h"
#include "game/jobs/electrician/EscadaNosDegraus.h"

// On the ladder his root is held on a line behind its rungs and leans with it, so these clips are acted against a
// ladder standing straight up before him, its rungs across x at kRungZ. The climb carries him 0.9 m a second: in the
// root's space the rungs slide down past him two pitches a cycle, and a hold moves with them.
namespace content::people {
namespace {

using KelsaEletricista::EscadaNosDegraus;

constexpr float kPitch = ladder::kRungPitch;
constexpr float kClimbSpeed = 0.9f;
constexpr float kCycleRise = 2 * kPitch;
constexpr float kCycleSeconds = kCycleRise / kClimbSpeed;
/// The base section's rung centres, in front of the root: the climb's cursor holds him 0.45 m behind the ladder's
/// axis, which lies a little beyond them.
constexpr float kRungZ = 0.41f;
/// At the start of a cycle the top of rung 0 is level with the root.
constexpr float kRungRadius = 0.0165f;
/// The lean the mount is acted for; the rung holds take up the rest.
constexpr float kMountLean = 14;
/// The mount's lift, from the ground onto the first rung.
constexpr float kMountRise = kPitch;
constexpr float kMountSeconds = 1.4f;

struct Swing {
    float from, to; ///< Normalised time.
    int lower;      ///< Held on this rung before, two above it after.
};

// The lower foot and the hand across from it climb together, then the other pair.
constexpr Swing kLeftFoot{0.0f, 0.3f, 0};
constexpr Swing kRightHand{0.0f, 0.28f, 4};
constexpr Swing kRightFoot{0.5f, 0.8f, 1};
constexpr Swing kLeftHand{0.5f, 0.78f, 5};

float rungCentre(int rung, float time) {
    return -kRungRadius + kPitch * float(rung) - kCycleRise * time;
}

/// 0 before the swing, 1 after it, and how far it has lifted off (0 at both ends, 1 halfway).
struct SwingAt {
    float done;
    float off;
};

SwingAt swingAt(const Swing& swing, float time) {
    const float done = ramp(time, swing.from, swing.to);
    const float along = math::clamp01((time - swing.from) / (swing.to - swing.from));
    return {done, std::sin(along * math::kPi)};
}

Vec3 footHold(int side, int rung, float time) {
    return {signOf(side) * 0.11f, rungCentre(rung, time) + EscadaNosDegraus::k_TornozeloAcima,
            kRungZ - EscadaNosDegraus::k_TornozeloAtras};
}

Vec3 handHold(int side, int rung, float time) {
    return {signOf(side) * 0.12f, rungCentre(rung, time) + EscadaNosDegraus::k_PulsoAcima,
            kRungZ - EscadaNosDegraus::k_PulsoAtras};
}

/// Where the ladder's space lies on the clip's stage.
struct Frame {
    float lean = 0; ///< Degrees, the top away from him.
    Vec3 offset{};

    Vec3 place(Vec3 point) const { return Quat::angleAxis(lean, Vec3::right()) * point + offset; }
};

/// On the ladder at `time` of a climbing cycle.
Stance climbing(float time, const Frame& frame = {}) {
    Stance stance{.hips = frame.place({0.015f * wave(time), 0.89f + 0.012f * wave(time, 2, 0.15f), -0.05f}),
                  .hipsTurn = {10 + frame.lean, 0, 3 * wave(time)},
                  .back = {12, 0, -2 * wave(time)},
                  .head = {-20, 0, 0}};
    for (const int side : {kLeft, kRight}) {
        const Swing& swing = side == kLeft ? kLeftFoot : kRightFoot;
        const SwingAt at = swingAt(swing, time);
        Vec3 ankle = lerp(footHold(side, swing.lower, time), footHold(side, swing.lower + 2, time), at.done);
        ankle += Vec3{0, 0.035f, -0.1f} * at.off;
        stance.legs[side] = {frame.place(ankle), {-4 + 28 * at.off + frame.lean, signOf(side) * 6, 0}, 10};
    }
    for (const int side : {kLeft, kRight}) {
        const Swing& swing = side == kLeft ? kLeftHand : kRightHand;
        const SwingAt at = swingAt(swing, time);
        Vec3 wrist = lerp(handHold(side, swing.lower, time), handHold(side, swing.lower + 2, time), at.done);
        wrist += Vec3{0, 0.02f, -0.08f} * at.off;
        stance.arms[side] = {.elbow = {0.7f, -1, -0.2f},
                             .twist = 80,
                             .flex = 10,
                             .fingers = 0.9f - 0.6f * at.off,
                             .thumb = 0.75f - 0.4f * at.off};
        stance.reach(side, frame.place(wrist));
    }
    return stance;
}

/// Settled at the working height, both feet on one rung and both hands on one, looking up at the pole's panel.
/// Wherever the climb stopped, the rungs lie within half a pitch of these holds, which the legs and arms reach.
Stance atTop(float time) {
    constexpr float kFeetRung = 0.29f - EscadaNosDegraus::k_TornozeloAcima;
    constexpr float kHandsRung = 1.37f - EscadaNosDegraus::k_PulsoAcima;
    Stance stance = climbing(0);
    stance.hips = {0, 0.9f + 0.008f * wave(time), -0.02f};
    stance.hipsTurn = {8, 0, 0};
    stance.back = {6, 0, 0};
    stance.head = {-32 + 2 * wave(time, 1, 0.2f), 4, 0};
    for (const int side : {kLeft, kRight}) {
        const Vec3 ankle{signOf(side) * 0.1f, kFeetRung + EscadaNosDegraus::k_TornozeloAcima,
                         kRungZ - EscadaNosDegraus::k_TornozeloAtras};
        stance.legs[side] = {ankle, {-4, signOf(side) * 10, 0}, 12};
        stance.arms[side].fingers = 0.9f;
        stance.reach(side, {signOf(side) * 0.13f, kHandsRung + EscadaNosDegraus::k_PulsoAcima,
                            kRungZ - EscadaNosDegraus::k_PulsoAtras});
    }
    return stance;
}

/// From standing at the foot, 0.45 m behind the ladder's axis, onto its first rung.
Motion mount() {
    const Frame seated{kMountLean, {0, kMountRise, 0}};
    const Stance onIt = climbing(0, seated);

    Stance reaching{.hips = {0, 0.97f, 0.03f}, .hipsTurn = {6, 0, 0}, .back = {8, 0, 0}, .head = {-22, 0, 0}};
    const auto holding = [&](Stance stance) {
        stance.arms = onIt.arms;
        for (const int side : {kLeft, kRight}) {
            const Swing& swing = side == kLeft ? kLeftHand : kRightHand;
            stance.reach(side, seated.place(handHold(side, swing.lower, 0)));
        }
        return stance;
    };
    Stance footUp{.hips = {0.03f, 0.93f, 0.04f}, .hipsTurn = {12, 0, -3}, .back = {10, 0, 0}, .head = {-18, 0, 0}};
    footUp.legs[kLeft] = onIt.legs[kLeft];
    footUp.roll(kRight, 12);
    Stance pulling = onIt;
    pulling.hips = lerp(footUp.hips, onIt.hips, 0.6f);
    pulling.legs[kRight] = {onIt.legs[kRight].ankle - Vec3{0, 0.25f, 0.12f}, {35, 6, 0}, 8};

    Keyframes keys;
    keys.add(0, {}).add(0.22f, holding(reaching)).add(0.45f, holding(footUp)).add(0.75f, holding(pulling)).add(1, onIt);
    Motion motion = keyed(keys);
    motion.root = [](float time) { return Pose{{0, kMountRise * ramp(time, 0.42f, 0.9f), 0}, {}}; };
    motion.recordedAxes = {0, 1, 0};
    return motion;
}

Motion dismount() {
    return reversed(mount());
}

} // namespace

void defineLadderClips() {
    defineClip("Clips/LadderMount", kMountSeconds, Playback::Once, mount);
    defineClip("Clips/LadderClimb", kCycleSeconds, Playback::Loop,
               [] { return Motion{[](float t) { return climbing(t); }}; });
    defineClip("Clips/LadderDescend", kCycleSeconds, Playback::Loop,
               [] { return Motion{[](float t) { return climbing(1 - t); }}; });
    defineClip("Clips/LadderTop", 0.6f, Playback::Once, [] { return held(atTop(0)); });
    defineClip("Clips/LadderIdle", 3, Playback::Loop, [] { return Motion{atTop}; });
    defineClip("Clips/LadderDismount", kMountSeconds, Playback::Once, dismount);
}

} // namespace content::people
