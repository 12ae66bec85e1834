/*
 * Builds looping walk, run, backward, sideways and crouched clips from a small set of numbers per
 * gait instead of hand-set poses. For a normalised time, the stride takes the gait's carriage,
 * sways it, puts each leg either on the ground or in its swing, and swings the arms. The result is
 * then moved by the distance covered so far. The clip's root uses that same distance, so the two
 * formulas must change together or the body drifts off its root.
 */
#include "content/people/body/Brushes.h"
#include "content/people/clips/Clips.h"

namespace content::people {
namespace {

/// One cycle of two steps, starting as the left foot strikes. Lengths are metres and turns degrees.
struct Gait {
    // Metres a second; the sign sets the direction, and negative x is to the left.
    Vec3 velocity;
    float seconds;
    float contact;        ///< The share of the cycle that a foot is on the ground.
    float lead;           ///< The share of its ground travel that lies ahead of the hips.
    float track = 0.085f; ///< From the middle to each foot.
    // Also tips the foot during the swing, by up to 140 degrees a metre.
    float lift;
    float liftPeak = 0.33f; ///< When in the swing the foot is highest.
    float strikePitch;
    float pushPitch;
    float bounce; ///< Positive vaults over the standing leg; negative sinks into it.
    float hipsTwist;
    Stance carriage;
    // Supplies the fingers and the rest of the arm all through the cycle; only the wrist and elbow
    // are taken from armForward.
    Arm armBack;
    Arm armForward;
};

// Relative to the hips, a standing foot slides back exactly as fast as the body advances, so it
// stays put on the ground. Walking covers 2 * 0.82 * 0.55 = 0.9 m in one contact: with a lead of
// 0.4 the foot lands 0.36 m ahead and leaves 0.54 m behind.
Leg groundedLeg(const Gait& gait, int side, float progress) {
    const Vec3 travel = gait.velocity * (gait.seconds * gait.contact);
    const Vec3 place = Vec3::right() * (gait.track * signOf(side)) + travel * (gait.lead - progress);
    // The ramp's bounds are reversed, so the strike's pitch fades out by 0.22 of the contact,
    // before the push builds from 0.42.
    const float pitch = gait.strikePitch * ramp(progress, 0.22f, -0.05f) +
                        gait.pushPitch * math::square(math::inverseLerp(0.42f, 1, progress));
    return Stance().plant(side, place.x, place.z, 4 * signOf(side)).roll(side, pitch).legs[side];
}

// Both ends come from groundedLeg, so the foot leaves and lands without a jump whatever the gait's
// numbers.
Leg swingingLeg(const Gait& gait, int side, float progress) {
    constexpr float kFollowThrough = 0.3f; // of the ground's speed, which the foot keeps as it leaves and lands
    const Leg from = groundedLeg(gait, side, 1);
    const Leg to = groundedLeg(gait, side, 0);
    const Vec3 drift = gait.velocity * (-gait.seconds * (1 - gait.contact) * kFollowThrough);
    // Bends time so that the sine below peaks at liftPeak: 0.33 raised to this power is 0.5. It
    // needs a liftPeak strictly between 0 and 1.
    const float skewed = std::pow(progress, std::log(0.5f) / std::log(gait.liftPeak));
    Leg leg = from;
    // The cubic is zero at both ends and halfway but has a slope of 1 at each end, which adds the
    // kept backward speed without moving the endpoints. The max stops a sine rounded just below
    // zero from turning into NaN under the fractional power.
    leg.ankle = lerp(from.ankle, to.ankle, math::smooth01(progress)) +
                drift * (progress * (1 - progress) * (1 - 2 * progress)) +
                Vec3::up() * (gait.lift * std::pow(std::max(0.f, math::sinDeg(180 * skewed)), 1.5f));
    leg.turn.x = math::lerp(from.turn.x, to.turn.x, ramp(progress, 0.1f, 0.95f)) +
                 140 * gait.lift * math::sinDeg(180 * skewed) * (1 - progress);
    return leg;
}

Stance stride(const Gait& gait, float time) {
    Stance stance = gait.carriage;
    const float midStance = gait.contact / 2;
    const float overLeftFoot = wave(time, 1, midStance - 0.25f);
    const float leftAhead = wave(time, 1, midStance - 0.55f);
    // The bounce runs twice a cycle, once for each step; the sway runs once.
    stance.hips += Vec3(-0.014f * overLeftFoot, gait.bounce * wave(time, 2, 2 * midStance - 0.3f), 0);
    stance.hipsTurn += Vec3(0, gait.hipsTwist * leftAhead, -2.5f * overLeftFoot);
    // The twist factors 1, -2.1 and 1.1 add up to zero, as do the tilts -2.5, 3.5 and -1, so the
    // chest counters the hips and the head keeps facing ahead.
    stance.back += Vec3(0, -2.1f * gait.hipsTwist * leftAhead, 3.5f * overLeftFoot);
    stance.head += Vec3(0, 1.1f * gait.hipsTwist * leftAhead, -overLeftFoot);
    for (const int side : {kLeft, kRight}) {
        // The right leg runs half a cycle from the left. A contact above 0.5 overlaps the feet, as
        // in the walk's 0.55; the run's 0.25 leaves both in the air between steps.
        const float phase = math::repeat(time + 0.5f * side, 1);
        stance.legs[side] = phase < gait.contact ? groundedLeg(gait, side, phase / gait.contact)
                                                 : swingingLeg(gait, side, (phase - gait.contact) / (1 - gait.contact));
        // The hand swings on an arc about the shoulder, against the leg on its side.
        const float forward = (1 + wave(time, 1, 0.22f + 0.5f * side)) / 2;
        stance.arms[side] = gait.armBack;
        stance.arms[side].wrist = slerp(gait.armBack.wrist, gait.armForward.wrist, forward);
        stance.arms[side].elbow = lerp(gait.armBack.elbow, gait.armForward.elbow, forward);
    }
    return stance.placed(gait.velocity * (gait.seconds * time));
}

// Also the base of the three gaits below, which inherit whatever they don't set, such as the lift.
Gait walk() {
    return {.velocity = {0, 0, 2},
            .seconds = 0.82f,
            .contact = 0.55f,
            .lead = 0.4f,
            .lift = 0.05f,
            .strikePitch = -22,
            .pushPitch = 52,
            .bounce = 0.02f,
            .hipsTwist = 7,
            .carriage = {.hips = {0, 0.958f, 0}, .hipsTurn = {3, 0, 0}, .back = {1, 0, 0}, .head = {-2, 0, 0}},
            .armBack = {.wrist = {0.075f, -0.535f, -0.17f}, .fingers = 0.35f},
            .armForward = {.wrist = {0.02f, -0.45f, 0.27f}, .elbow = {0.3f, -0.4f, -1}}};
}

Gait run() {
    return {.velocity = {0, 0, 5.5f},
            .seconds = 0.62f,
            .contact = 0.25f,
            .lead = 0.33f,
            .track = 0.07f,
            .lift = 0.33f,
            .liftPeak = 0.42f,
            .strikePitch = -8,
            .pushPitch = 55,
            .bounce = -0.032f,
            .hipsTwist = 9,
            .carriage = {.hips = {0, 0.935f, 0.02f}, .hipsTurn = {11, 0, 0}, .back = {3, 0, 0}, .head = {-11, 0, 0}},
            .armBack = {.wrist = {0.08f, -0.39f, -0.11f}, .elbow = {0.25f, 0.3f, -1}, .fingers = 0.8f, .thumb = 0.6f},
            .armForward = {.wrist = {-0.05f, -0.08f, 0.33f}, .elbow = {0.35f, -1, -0.2f}}};
}

// With the velocity reversed, lead measures behind the hips. The pitches change sign, and the
// wrists trade front for back to keep time with the legs.
Gait walkBack() {
    Gait gait = walk();
    gait.velocity = {0, 0, -1.5f};
    gait.seconds = 0.76f;
    gait.lead = 0.55f;
    gait.strikePitch = 28;
    gait.pushPitch = -14;
    gait.hipsTwist = -4;
    gait.bounce = 0.012f;
    gait.armBack.wrist = {0.05f, -0.5f, 0.17f};
    gait.armForward.wrist = {0.07f, -0.55f, -0.06f};
    return gait;
}

Gait sideStep() {
    Gait gait = walk();
    gait.velocity = {-1.3f, 0, 0};
    gait.seconds = 0.62f;
    gait.lead = 0.5f;
    // Wider than the 0.22 m a foot travels to either side of it, so the feet don't cross.
    gait.track = 0.25f;
    gait.strikePitch = 12;
    gait.pushPitch = 18;
    gait.hipsTwist = 0;
    gait.bounce = 0.012f;
    gait.carriage.hips.y = 0.915f;
    gait.armBack.wrist = {0.1f, -0.52f, 0.08f};
    gait.armForward.wrist = {0.15f, -0.49f, 0.13f};
    return gait;
}

Gait crouchWalk() {
    Gait gait = walk();
    gait.velocity = {0, 0, 1.2f};
    gait.seconds = 0.9f;
    gait.contact = 0.6f;
    gait.lead = 0.45f;
    gait.track = 0.13f;
    gait.strikePitch = -12;
    gait.hipsTwist = 5;
    gait.bounce = 0.01f;
    // Replaces the whole carriage, so the changes to its hips and the arms copied from it must
    // come after.
    gait.carriage = crouching();
    gait.carriage.hips.y += 0.05f;
    gait.armBack = gait.armForward = gait.carriage.arms[kLeft];
    gait.armBack.wrist.z -= 0.12f;
    return gait;
}

void defineGait(const std::string& name, const Gait& gait) {
    // The lambdas hold the gait by value, since they outlive this call.
    defineClip("Clips/" + name, gait.seconds, Playback::Loop, [gait] {
        return Motion{[gait](float time) { return stride(gait, time); },
                      [gait](float time) {
                          return Pose{gait.velocity * (gait.seconds * time), {}};
                      }};
    });
}

} // namespace

void defineGaits() {
    defineGait("Walk", walk());
    defineGait("Run", run());
    defineGait("WalkBack", walkBack());
    defineGait("WalkLeft", sideStep());
    defineGait("CrouchWalk", crouchWalk());
}

} // namespace content::people
