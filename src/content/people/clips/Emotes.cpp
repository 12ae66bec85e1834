/*
 * Acts out the emotes, each as a function that works out a whole stance from normalised time,
 * mostly with sine waves instead of keys. Gestures played once pass through eased(), so they start
 * and end in the plain standing stance. The two looping dances skip it and use whole numbers of
 * cycles, so their end runs into their start. The table pairs each function with its name, length
 * and playback, and defineEmotes() registers them.
 */
#include "content/people/body/Brushes.h"
#include "content/people/clips/Clips.h"

namespace content::people {
namespace {

/// A gesture that rises out of standing and sinks back, each over `ease` of the clip.
Stance eased(const Stance& gesture, float time, float ease = 0.18f) {
    const Stance standing;
    // The weight is 0 at both ends and 1 in between, from 0.18 to 0.82 with the default ease.
    // `ease` should stay below one half, or the gesture is never fully reached.
    const float weight = ramp(time, 0, ease) * ramp(time, 1, 1 - ease);
    Stance stance = standing.blended(gesture, weight);
    // A rising hand swings out in front, not straight up past its shoulder.
    for (const int side : {kLeft, kRight}) {
        // The swing vanishes at weights 0 and 1 and is widest halfway, so neither standing nor the
        // gesture is altered. A hand that rises 0.8 is, at weight 0.5, 0.08 further out and 0.22
        // further forward.
        const float rise = gesture.arms[side].wrist.y - standing.arms[side].wrist.y;
        stance.arms[side].wrist += Vec3(0.4f, 0, 1.1f) * (rise * weight * (1 - weight));
    }
    return stance;
}

/// 0 to 1 and back, `count` times.
float pulse(float time, float count, float delay = 0) {
    // The extra quarter period makes it start at its lowest: at time 0 the sine is -1 and the
    // result 0. With a count of 4 the first peak is at 0.125.
    return (1 + wave(time, count, delay + 0.25f)) / 2;
}

Stance waveHello(float time) {
    Stance stance{.back = {-2, 0, 4}, .head = {-3, 0, -6}};
    // The hand swings 0.11 to either side of 0.25, five times over the clip; the first and last
    // swings are partly lost in the easing.
    stance.arms[kRight] = {.wrist = {0.25f + 0.11f * wave(time, 5), 0.27f, 0.16f},
                           .elbow = {1, -1, 0.2f},
                           .twist = 75,
                           .flex = -8,
                           .fingers = 0,
                           .thumb = 0};
    return eased(stance, time);
}

Stance clap(float time) {
    // Taking the absolute value doubles the beats and makes the hands meet sharply but part
    // softly: they touch at every eighth of the clip.
    const float apart = std::abs(wave(time, 4));
    Stance stance{.back = {3, 0, 0}, .head = {-3 + 2 * apart, 0, 0}};
    stance.arms.fill({.wrist = {-0.16f + 0.13f * apart, -0.13f, 0.33f},
                      .elbow = {0.7f, -1, 0},
                      .twist = -25,
                      .flex = -28,
                      .fingers = 0.06f,
                      .thumb = 0.1f});
    return eased(stance, time, 0.14f);
}

Stance thumbsUp(float time) {
    // The head turns 12 degrees against the back's -12, so he still faces ahead, and it nods on
    // the same wave that bobs the hand.
    Stance stance{.back = {-3, -12, 0}, .head = {3 * wave(time, 3), 12, -7}};
    stance.arms[kRight] = {.wrist = {0.06f, -0.06f + 0.015f * wave(time, 3), 0.46f},
                           .elbow = {0.15f, -1, 0},
                           .twist = 0,
                           .fingers = 1,
                           .thumb = -0.2f};
    return eased(stance, time);
}

Stance salute(float time) {
    Stance stance{.back = {-5, 0, 0}, .head = {-2, 0, 0}};
    stance.arms[kLeft] = {.wrist = {0.035f, -0.57f, 0.01f}, .fingers = 0.05f};
    stance.arms[kRight] = {.wrist = {0.02f, 0.21f, 0.17f},
                           .elbow = {1, -0.15f, 0.25f},
                           .twist = 25,
                           .flex = 8,
                           .fingers = 0,
                           .thumb = 0.5f};
    return eased(stance, time, 0.2f);
}

Stance bow(float time) {
    // The hips go back as the trunk tips 62 degrees forward in all, which keeps his weight over
    // his feet.
    Stance stance{.hips = {0, 0.95f, -0.13f}, .hipsTurn = {38, 0, 0}, .back = {24, 0, 0}, .head = {8, 0, 0}};
    stance.arms[kLeft] = {.wrist = {0.46f, -0.28f, -0.14f}, .twist = -50, .fingers = 0.08f};
    stance.arms[kRight] = {.wrist = {-0.16f, -0.26f, 0.21f}, .elbow = {1, -0.6f, 0.2f}, .twist = -25, .fingers = 0.08f};
    // The long ease makes the bow slow: it is held in full only from 0.36 to 0.64.
    return eased(stance, time, 0.36f);
}

Stance cheer(float time) {
    const float hop = pulse(time, 4);
    Stance stance{.hips = {0, 0.9f + 0.13f * hop, 0}, .back = {-8 * hop, 0, 0}, .head = {-16, 0, 0}};
    // Squaring the hop keeps the heels low until he is well up: halfway it gives 8 degrees, at the
    // top 32.
    stance.roll(kLeft, 32 * hop * hop).roll(kRight, 32 * hop * hop);
    stance.arms.fill(
        {.wrist = {0.17f, 0.27f + 0.26f * hop, 0.12f}, .elbow = {1, -0.4f, 0.4f}, .fingers = 1, .thumb = 0.9f});
    return eased(stance, time, 0.14f);
}

Stance flex(float time) {
    const float squeeze = pulse(time, 3);
    // Body and head turn once to each side over the clip, while the arms squeeze three times.
    Stance stance{.hips = {0, 0.94f, 0}, .back = {-5, 12 * wave(time), 0}, .head = {4, 45 * wave(time), 0}};
    stance.arms.fill({.wrist = {0.29f - 0.07f * squeeze, 0.24f, 0.12f},
                      .elbow = {1, -0.8f, 0.1f},
                      .twist = -25,
                      .flex = 30,
                      .fingers = 1,
                      .thumb = 0.9f});
    return eased(stance, time);
}

/// Quick steps on the balls of the feet under rolling hips, with the arms out wide.
Stance samba(float time) {
    // Two steps make one sway, so the sway runs 2 cycles and the bob of the hips 8. Keep this
    // even, or the loop will jump at its seam.
    constexpr float kSteps = 4;
    const float sway = wave(time, kSteps / 2);
    Stance stance{.hips = {0.05f * sway, 0.93f + 0.018f * wave(time, kSteps * 2), 0},
                  .hipsTurn = {5, 16 * wave(time, kSteps / 2, 0.2f), 8 * sway},
                  .back = {-6, -22 * wave(time, kSteps / 2, 0.2f), -12 * sway},
                  .head = {-3, 14 * wave(time), 4 * sway}};
    for (const int side : {kLeft, kRight}) {
        // The sides are half a period apart and the negative half is cut off, so one foot moves
        // while the other stays down.
        const float delay = 0.5f * side;
        const float free = std::max(0.f, wave(time, kSteps / 2, delay));
        stance.plant(side, 0.1f * signOf(side), -0.04f + 0.24f * free, 18 * signOf(side)).roll(side, 12 + 16 * free);
        // The lift is 0 both at rest and at full reach and highest halfway, so the foot touches
        // down in front before it is drawn back. It is added after plant(), which sets the ankle.
        stance.legs[side].ankle.y += 0.06f * math::sinDeg(180 * free);
        // Half a period off its own foot, so each arm swings with the opposite leg.
        const float swing = wave(time, kSteps / 2, delay + 0.5f);
        stance.arms[side] = {.wrist = {0.3f - 0.13f * swing, -0.17f + 0.1f * swing, 0.2f + 0.14f * swing},
                             .elbow = {0.6f, -1, -0.6f},
                             .twist = 30,
                             .fingers = 0.12f};
    }
    return stance;
}

/// The street dance: each foot kicks across the other while the arms pump.
Stance streetDance(float time) {
    const float sway = wave(time, 2);
    Stance stance{.hips = {0.06f * sway, 0.9f + 0.03f * wave(time, 4, 0.25f), -0.03f},
                  .hipsTurn = {12, 22 * sway, 0},
                  .back = {8, -34 * sway, -6 * sway},
                  .head = {-10 + 6 * wave(time, 4), 10 * sway, 0}};
    for (const int side : {kLeft, kRight}) {
        // Smoothing takes the corner off where the half wave leaves zero, so the foot does not
        // jerk into the kick.
        const float kick = math::smooth01(std::max(0.f, wave(time, 2, 0.5f * side)));
        const float sign = signOf(side);
        // At full kick x is 0.17 - 0.24, which is 0.07 past the middle. The square root sends the
        // foot forward before it crosses: at a kick of 0.25 it is halfway out but only a quarter
        // of the way across.
        stance.legs[side] = {{sign * (0.17f - 0.24f * kick), kAnkleHeight + 0.16f * kick, 0.34f * std::sqrt(kick)},
                             {-15 * kick, sign * (14 + 20 * kick), 0},
                             20 * kick};
        // With the quarter that pulse() adds, an arm is drawn back at the peak of its own side's
        // kick and forward at the other's.
        const float pump = pulse(time, 2, 0.25f + 0.5f * side);
        stance.arms[side] = {.wrist = lerp(Vec3(0.2f, -0.42f, -0.02f), Vec3(-0.08f, -0.04f, 0.32f), pump),
                             .elbow = {1, -0.5f, -0.5f},
                             .fingers = 0.9f,
                             .thumb = 0.6f};
    }
    return stance;
}

// A plain function pointer is enough, as the stances depend on time alone, and it lets the table
// be constexpr.
struct Emote {
    const char* name;
    float seconds;
    Playback playback;
    Stance (*stanceAt)(float);
};

constexpr Emote kEmotes[] = {
    {"Aceno", 2.4f, Playback::Once, waveHello},      {"Comemorar", 2.4f, Playback::Once, cheer},
    {"Continencia", 2, Playback::Once, salute},      {"Joinha", 2, Playback::Once, thumbsUp},
    {"Muque", 3.2f, Playback::Once, flex},           {"Palmas", 2.6f, Playback::Once, clap},
    {"Passinho", 1.8f, Playback::Loop, streetDance}, {"Reverencia", 2.6f, Playback::Once, bow},
    {"Samba", 1.7f, Playback::Loop, samba}};

} // namespace

// Capturing by reference is sound here because the table lives as long as the program, while the
// recipe may run much later. No root is given, so emotes are acted on the spot.
void defineEmotes() {
    for (const Emote& emote : kEmotes)
        defineClip(std::string("Emotes/") + emote.name, emote.seconds, emote.playback,
                   [&emote] { return Motion{emote.stanceAt}; });
}

} // namespace content::people
