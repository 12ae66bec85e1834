/*
 * Makes the sounds of surroundings: single animal calls, and long beds of wind, town, forest,
 * tunnel and aircraft that loop. A bed is mixed from layers of filtered noise, steady notes and
 * scattered events, many of them first brought to a known level so that the gains in the mix mean
 * the same from take to take. Material from the take already closes on itself, but a sine written
 * by hand in a loop needs a rate from take.fitted(), or it would jump at the seam. For the wide
 * loops the recipe runs once per side, so the two ears get separate noise and events.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

#include <cmath>

namespace content::sounds {
namespace {

constexpr engine::ReverbSettings kOutdoors{.room = -1200, .roomHigh = -500, .decayTime = 1.1f, .tail = 0};

/// Noise between two frequencies whose level wanders.
Signal gusts(Take& take, float lowHertz, float highHertz, float perSecond, float calmest) {
    // The level is set last, because the filters and the drift both change it by an amount that
    // depends on chance.
    return take.noise().band(lowHertz, highHertz).multiply(take.drift(perSecond, calmest, 1)).scaleToRms(1);
}

// Pitch, slide, length and trill are drawn once per phrase, so its notes sound like one bird. No
// note starts after 0.85 s, and the longest lasts 2.2 * 0.15 = 0.33 s, so a phrase ends within its
// 1.3 s. A slow phrase can run out of time before its long last note.
Signal birdPhrase(Take& take) {
    const float pitch = take.between(2300, 4200);
    const float slide = take.between(-0.4f, 0.45f);
    const float length = take.between(0.05f, 0.15f);
    const float trill = take.between(25, 70);
    Signal phrase(1.3f);
    float at = 0;
    for (int note = int(take.between(3, 8)); note > 0 && at < 0.85f; --note) {
        // The last note is longer and lower, like an answer to the others.
        const float seconds = note == 1 ? 2.2f * length : length;
        const float start = take.about(note == 1 ? 0.85f * pitch : pitch, 0.06f);
        // A slide of 0.4 ends the note at 1.4 times its starting pitch; the middle term adds a
        // hump of up to an eighth halfway, and the sine a trill of 2%.
        const auto contour = [=](float t) {
            const float along = t / seconds;
            return start * (1 + slide * along + 0.5f * along * (1 - along) + 0.02f * std::sin(kTurn * trill * t));
        };
        phrase.add(glide(seconds, contour, 2, 4).fade(0.25f * seconds, 0.5f * seconds), take.between(0.6f, 1), at);
        at += seconds + take.between(0.03f, 0.08f);
    }
    return phrase;
}

void bird(Take& take) {
    take.out.add(birdPhrase(take)).reverberate(kOutdoors);
}

// One stroke is made and reused, so the insect keeps its pitch. Four strokes 29 ms apart make a
// chirp, the first at about half level. Chirps stop starting 0.4 s before the end, which leaves
// time for the last one and its echo.
void cricket(Take& take) {
    const Signal stroke = tone(0.02f, take.between(4100, 4900), 2, 4).fade(0.005f, 0.01f);
    const float gap = take.about(0.34f, 0.15f);
    for (float at = 0; at < take.seconds() - 0.4f; at += gap)
        for (int i = 0; i < 4; ++i) take.out.add(stroke, take.about(i == 0 ? 0.5f : 1), at + 0.029f * float(i));
    take.out.reverberate(kOutdoors);
}

void pigeon(Take& take) {
    const float pitch = take.about(390);
    const auto coo = [&](float seconds, float flutter) {
        // Rises from 0.85 of the pitch to 1.15 at about 60% of the coo, then sinks back to about
        // 0.99, as the sine covers just 0.42 of a turn.
        const auto contour = [=](float t) { return pitch * (0.85f + 0.3f * std::sin(0.42f * kTurn * t / seconds)); };
        // The flutter dips the level 27 times a second: 0.75 takes the long middle coo down to a
        // quarter, while the outer two stay nearly smooth.
        return glide(seconds, contour, 4, 2.3f).fade(0.3f * seconds, 0.5f * seconds).shape([=](float t) {
            return 1 - flutter * (0.5f + 0.5f * std::sin(kTurn * 27 * t));
        });
    };
    take.out.add(coo(0.2f, 0.2f), 0.6f).add(coo(0.5f, 0.75f), 1, 0.26f).add(coo(0.36f, 0.15f), 0.7f, 0.86f);
    take.out.reverberate(kOutdoors);
}

void wind(Take& take) {
    // Over 13 seconds these become 2 and 5 whole turns. The howl's centre then moves between 280
    // and 760 Hz and ends where it began.
    const float slow = take.fitted(0.13f), quick = take.fitted(0.37f), offset = take.between(0, kTurn);
    const auto howl = [=](float t) {
        return 520 + 170 * std::sin(kTurn * slow * t + offset) + 70 * std::sin(kTurn * quick * t);
    };
    take.out.add(gusts(take, 50, 380, 0.6f, 0.35f)).add(gusts(take, 900, 3500, 0.5f, 0.1f), 0.16f);
    take.out.add(take.noise().sweepBandPass(howl, 3).multiply(take.drift(0.45f, 0.1f, 1)).scaleToRms(0.55f));
}

void city(Take& take) {
    Signal traffic = take.silence();
    // Over 17 seconds this gives 11 passing vehicles. One that starts near the end carries on at
    // the start, since `traffic` is circular, so its own pitch needs no fitting.
    take.scatter(traffic, 0.6f, [&] {
        const float seconds = take.between(3, 5), pitch = take.between(70, 150);
        Signal engine = glide(
            seconds, [=](float t) { return pitch * (1 + 0.07f * t); }, 7, 1);
        return swish(take, seconds, 1000, 500, 0.9f).add(engine.fade(0.5f * seconds, 0.5f * seconds), 0.12f);
    });
    // Far voices: syllables of noise in the bands where vowels lie.
    Signal voices = take.silence();
    // The gain falls as the band rises, from 1.04 at 480 Hz to 0.26 at 1900 Hz, as higher parts of
    // a voice are weaker.
    for (float hertz : {480.0f, 760.0f, 1250.0f, 1900.0f})
        voices.add(take.noise().bandPass(hertz, 6).multiply(take.drift(6, 0, 1)), 500 / hertz);
    take.out.add(gusts(take, 40, 190, 0.4f, 0.6f)).add(gusts(take, 250, 1100, 0.3f, 0.5f), 0.35f);
    take.out.add(traffic.lowPass(1800).scaleToRms(0.55f)).add(voices.lowPass(2200).scaleToRms(0.25f));
}

void forest(Take& take) {
    Signal birds = take.silence();
    take.scatter(birds, 0.55f, [&] { return birdPhrase(take); });
    // The buzz shapes the whole loop, so its rate must fit: even a small misfit would break the
    // rhythm at the seam.
    const float buzz = take.fitted(take.about(48));
    Signal insects = take.noise().bandPass(take.about(5600), 14).bandPass(5600, 3).multiply(take.drift(0.3f, 0.1f, 1));
    insects.shape([=](float t) { return 0.6f + 0.4f * std::sin(kTurn * buzz * t); });
    take.out.add(gusts(take, 900, 3200, 0.5f, 0.1f).multiply(take.drift(14, 0.7f, 1)), 0.4f);
    take.out.add(gusts(take, 90, 600, 0.4f, 0.5f), 0.6f).add(insects.scaleToRms(0.14f));
    // The room is told which side is being made, so the birds' echoes differ between the ears.
    take.out.add(birds.reverberate({.room = -300, .decayTime = 1.4f, .tail = 0}, take.side()).scaleToRms(0.45f));
}

void tunnel(Take& take) {
    Signal drips = take.silence();
    take.scatter(drips, 0.5f, [&] { return bubble(take.between(900, 1900)); });
    drips.reverberate({.room = 0, .decayTime = 2.4f, .tail = 300}, take.side());
    // Feeding back after 31 ms favours multiples of about 32 Hz, which makes the rumble sound
    // enclosed. The level is set after the echo, since feedback raises it.
    take.out.add(gusts(take, 40, 420, 0.4f, 0.7f).echo(0.031f, 0.55f).scaleToRms(1));
    take.out.add(take.drone(60, 6, 1), 0.35f).add(gusts(take, 500, 1500, 0.5f, 0.7f), 0.12f).add(drips.scaleToPeak(2));
}

void aeroplane(Take& take) {
    // The two notes lie 23 Hz apart, so they beat against each other 23 times a second.
    Signal whine = take.drone(1850, 2, 1.5f).add(take.drone(1873, 1, 1), 0.6f).multiply(take.drift(2, 0.3f, 1));
    take.out.add(gusts(take, 45, 320, 3, 0.6f)).add(gusts(take, 300, 1700, 1.2f, 0.6f).echo(0.0023f, 0.4f), 0.55f);
    take.out.add(whine, 0.1f);
}

void helicopter(Take& take) {
    const float bladeRate = take.fitted(19);
    Signal blades = take.silence();
    // At 19 a second, 4 seconds hold 76 blades, and the gap across the seam equals the others. The
    // count is rounded because the product can land just under a whole number. It is also even, so
    // the strong and weak blades still alternate across the seam; another rate or length should
    // keep it so.
    for (int blade = 0; blade < int(std::lround(bladeRate * take.seconds())); ++blade) {
        const float level = take.about(blade % 2 == 0 ? 1 : 0.8f), at = float(blade) / bladeRate;
        blades.add(thump(75, 0.011f), level, at).add(burst(take, 180, 1500, 0.009f, 0.002f), 0.8f * level, at);
    }
    take.out.add(blades.scaleToRms(1)).add(gusts(take, 200, 2600, 3, 0.8f), 0.3f);
    take.out.add(take.drone(104, 9, 1), 0.3f).add(take.drone(3150, 2, 2), 0.035f);
}

} // namespace

// The number after a recipe is its length in seconds. In a loop it also decides what fitted()
// returns and how many events are scattered, so a new length changes more than the duration. The
// three animals name no form and are therefore played once, with faded ends.
void listAmbience(SoundList& list) {
    list.add({
        {"amb.passaro", {bird, 1.7f}, 0.5f, 6, 0.08f},
        {"amb.grilo", {cricket, 2.2f}, 0.25f, 3},
        {"amb.pombo", {pigeon, 1.6f}, 0.45f, 3},
        {"amb.vento", {wind, 13, Form::WideLoop}, 0.55f, 1, 0},
        {"amb.cidade", {city, 17, Form::WideLoop}, 0.3f, 1, 0},
        {"amb.floresta", {forest, 16, Form::WideLoop}, 0.35f, 1, 0},
        {"amb.tunel", {tunnel, 9, Form::WideLoop}, 0.45f, 1, 0},
        {"amb.aviao", {aeroplane, 6, Form::Loop}, 0.8f, 1, 0},
        {"amb.helicoptero", {helicopter, 4, Form::Loop}, 0.9f, 1, 0},
    });
}

} // namespace content::sounds
