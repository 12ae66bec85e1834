/*
 * Builds small sounds out of sine waves and filtered noise. Pitched sounds come from a phase that
 * follows a contour or from a sum of decaying modes, and the compound ones layer these with bursts
 * of noise. Results are usually scaled to a peak of 1 before they are mixed, so the gains given to
 * add act as ratios between layers. A function that is handed a Take gets its noise and its
 * variations from it.
 */
#include "content/sounds/kit/Instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace content::sounds {
namespace {

/// After this many time constants a decay is 60 dB down.
constexpr float kFallsToSilence = 7;
// Partials above half the sample rate would fold back as false low tones; 0.45 leaves a margin.
constexpr float kHighestPartial = 0.45f * kSampleRate;

} // namespace

float hertzOfNote(float note) {
    return 440 * std::exp2((note - 69) / 12);
}

Signal glide(float seconds, const Contour& hertz, int harmonics, float tilt) {
    std::vector<float> levels(harmonics);
    for (int n = 0; n < harmonics; ++n) levels[n] = std::pow(float(n + 1), -tilt);

    Signal signal(seconds);
    // Kept in double and reduced to its fraction before the sine, so that rounding doesn't pull a
    // long note off pitch.
    double cycles = 0;
    for (int i = 0; i < signal.frames(); ++i) {
        const float pitch = hertz(float(i) / kSampleRate);
        const float angle = kTurn * float(cycles - std::floor(cycles));
        // Each harmonic follows from the two below it, which saves a sine apiece.
        const float twiceCosine = 2 * std::cos(angle);
        // Uses sin((n+1)a) = 2 cos(a) sin(na) - sin((n-1)a), starting from sin(0) and sin(a). At
        // 30 degrees the values run 0.5, 0.866, 1.
        float below = 0, harmonic = std::sin(angle), sum = 0;
        // Tested on every frame, so a rising glide drops its top harmonics as they reach the
        // limit.
        for (int n = 0; n < harmonics && pitch * float(n + 1) < kHighestPartial; ++n) {
            sum += levels[n] * harmonic;
            below = std::exchange(harmonic, twiceCosine * harmonic - below);
        }
        signal.samples()[i] = sum;
        cycles += double(pitch) / kSampleRate;
    }
    return signal.scaleToPeak();
}

Signal tone(float seconds, float hertz, int harmonics, float tilt) {
    return glide(
        seconds, [hertz](float) { return hertz; }, harmonics, tilt);
}

Signal ring(float hertz, float fall, std::initializer_list<Mode> modes) {
    Signal signal(fall * kFallsToSilence);
    for (const Mode& mode : modes) {
        // A mode that is too high is left out and the others still sound.
        if (hertz * mode.ratio > kHighestPartial) continue;
        const double fallFrames = double(fall) * mode.fallShare * kSampleRate;
        // One multiplication by this number turns the phase by a frame and shrinks the level by a
        // frame's decay, which replaces a sine and an exponential per sample.
        const auto turn = std::polar(std::exp(-1 / fallFrames), double(kTurn) * hertz * mode.ratio / kSampleRate);
        // Stops a mode after 14 of its own time constants, when it is some 120 dB down. This
        // shortens the work for modes with a fall share below 0.5.
        const int frames = std::min(signal.frames(), int(2 * kFallsToSilence * fallFrames));
        // The level is real and the imaginary part is what is heard, so each mode starts from zero
        // without a click.
        std::complex<double> phasor = mode.level;
        for (int i = 0; i < frames; ++i, phasor *= turn) signal.samples()[i] += float(phasor.imag());
    }
    return signal.fade(0.0002f, fall).scaleToPeak();
}

Signal chime(float hertz, float fall) {
    return ring(hertz, fall, {{1, 1, 1}, {2, 0.6f, 0.3f}, {3.01f, 0.35f, 0.14f}, {5.43f, 0.12f, 0.1f}});
}

Signal mallet(float hertz, float fall) {
    return ring(hertz, fall, {{1, 1, 1}, {3.98f, 0.22f, 0.3f}, {9.2f, 0.06f, 0.08f}}).fade(0.002f, fall);
}

Signal thump(float hertz, float fall) {
    // The pitch starts at 1.9 times `hertz` and settles quickly: a 100 Hz thump begins at 190 Hz
    // and is near 107 Hz after one fall.
    const auto pitch = [=](float t) { return hertz * (1 + 0.9f * std::exp(-2.5f * t / fall)); };
    return glide(fall * kFallsToSilence, pitch, 3, 2).strike(0.001f, fall);
}

Signal bubble(float hertz) {
    // The fall is nine periods, so small high drops are also short: 900 Hz gives 10 ms. The pitch
    // climbs by 12% of its start per fall.
    const float fall = 9 / hertz;
    return glide(fall * kFallsToSilence, [=](float t) { return hertz * (1 + 0.12f * t / fall); }).strike(0.0005f, fall);
}

Signal burst(Take& take, float lowHertz, float highHertz, float fall, float attack) {
    return take.noise(attack + fall * kFallsToSilence).band(lowHertz, highHertz).strike(attack, fall).scaleToPeak();
}

Signal swish(Take& take, float seconds, float fromHertz, float toHertz, float q) {
    // Slides by equal ratios in equal times: from 200 to 800 Hz it passes 400 Hz halfway. Both
    // ends must be above zero. The two fades together fill the whole length, so the swell has no
    // plateau.
    const auto pitch = [=](float t) { return fromHertz * std::pow(toHertz / fromHertz, t / seconds); };
    return take.noise(seconds).sweepBandPass(pitch, q).fade(0.4f * seconds, 0.6f * seconds).scaleToPeak();
}

Signal crackle(Take& take, float seconds, float perSecond, float lowHertz, float highHertz) {
    Signal signal(seconds);
    take.scatter(signal, perSecond, [&] { return take.noise(0.003f).strike(0, 0.0005f); });
    // Filtering the finished sum costs one pass instead of one per tick.
    return signal.band(lowHertz, highHertz).scaleToPeak();
}

Signal creak(Take& take, float seconds, float fromRate, float toRate, float bodyHertz) {
    // One slip is rendered and reused for the whole creak; only its strength and spacing vary.
    const Signal slip =
        ring(bodyHertz, 0.006f, {{1, 1, 1}, {1.7f, 0.8f, 0.7f}, {2.9f, 0.6f, 0.5f}, {4.6f, 0.4f, 0.25f}});
    Signal signal(seconds);
    // Each step is about one over the current rate, 50 ms at 20 a second. Both rates must be above
    // zero, or the time would not advance properly.
    for (float t = 0; t < seconds; t += take.about(1, 0.12f) / std::lerp(fromRate, toRate, t / seconds))
        signal.add(slip, take.between(0.5f, 1), t);
    return signal.fade(0.3f * seconds, 0.3f * seconds).scaleToPeak();
}

Signal woodKnock(Take& take, float hertz, float fall) {
    Signal knock = ring(take.about(hertz), fall,
                        {{1, 1, 1},
                         {take.about(1.6f), 0.8f, 0.7f},
                         {take.about(2.7f), 0.55f, 0.6f},
                         {take.about(4.3f), 0.35f, 0.4f},
                         {take.about(6.8f), 0.2f, 0.25f}});
    return knock.add(burst(take, 2 * hertz, 4500, 0.2f * fall), 0.45f).scaleToPeak();
}

Signal metalClank(Take& take, float hertz, float fall) {
    constexpr int kModes = 14;
    Signal clank(fall * kFallsToSilence);
    float ratio = 1;
    // Uneven random steps keep the partials from forming a harmonic series, which would sound like
    // a note. Higher ones are weaker and shorter: at a ratio of 4 both the level and the fall are
    // halved.
    for (int mode = 0; mode < kModes; ++mode, ratio *= take.between(1.08f, 1.36f)) {
        const float level = take.between(0.3f, 1) / std::sqrt(ratio);
        clank.add(ring(hertz * ratio, take.between(0.5f, 1) * fall / std::sqrt(ratio), {{1, 1, 1}}), level);
    }
    // The modes are scaled first so that the burst's 0.6 is a share of a known peak, however the
    // modes happened to add up.
    return clank.scaleToPeak().add(burst(take, hertz, 9000, 0.005f), 0.6f).scaleToPeak();
}

Signal latch(Take& take, float hertz) {
    Signal snap(0.12f);
    snap.add(metalClank(take, hertz, 0.008f), 0.6f);
    // The second clank is lower and louder and comes about 22 ms later; its 84 ms still fit in the
    // 120 ms of the snap.
    snap.add(metalClank(take, 0.7f * hertz, 0.012f), 1, take.about(0.022f, 0.25f));
    return snap.scaleToPeak();
}

Signal splash(Take& take, float seconds) {
    Signal drops(seconds);
    take.scatter(drops, 90, [&] { return bubble(take.between(500, 2800)); });
    Signal water(seconds);
    // Overlapping drops add up to an unpredictable peak, so they are scaled before they are
    // weighed against the other layers.
    water.add(drops.strike(0.02f, 0.3f * seconds).scaleToPeak(), 0.55f);
    water.add(burst(take, 700, 6500, 0.14f * seconds, 0.008f));
    water.add(crackle(take, seconds, 500, 2000, 9000).strike(0.03f, 0.25f * seconds), 0.4f);
    return water.fade(0, 0.2f * seconds).scaleToPeak();
}

Signal bounces(Take& take, int count, float gap, const std::function<Signal()>& hit) {
    constexpr float kLongestRinging = 1;
    // The gaps shrink by 0.72 each, so together they come to roughly 3.6 first gaps at most, and
    // the length leaves a second for the last hit. Anything that rings on beyond the end is cut.
    Signal signal(float(count) * gap + kLongestRinging);
    float at = 0, level = 1;
    for (int i = 0; i < count; ++i) {
        // `hit` is called anew for each bounce, so it may return a different sound every time.
        signal.add(hit(), level, at);
        at += take.about(gap, 0.25f);
        gap *= 0.72f;
        level *= take.between(0.4f, 0.65f);
    }
    return signal.scaleToPeak();
}

} // namespace content::sounds
