/*
 * Synthesises the short sounds of the interface, a few electrical ones and the failed exam's tune.
 * Each recipe layers tuned notes, knocks and noise bursts into take.out, using start offsets to
 * turn them into a rhythm or a melody. Filters and echoes called on take.out come last, since they
 * act on what is already mixed. The lists at the end give each recipe its name and length.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

#include <cmath>

namespace content::sounds {
namespace {

// The tuned sounds all take their notes from D major, so that they agree with each other and with the music.

void click(Take& take) {
    take.out.add(mallet(hertzOfNote(86), 0.012f)).add(burst(take, 2500, 8000, 0.0015f), 0.3f);
    take.out.add(thump(240, 0.008f), 0.45f);
}

void phoneTap(Take& take) {
    take.out.add(bubble(1050)).add(burst(take, 3000, 7000, 0.001f), 0.15f);
}

void back(Take& take) {
    // The second, lower note enters at 0.055, so the pair falls, from 81 to 74.
    take.out.add(mallet(hertzOfNote(81), 0.016f), 0.8f).add(mallet(hertzOfNote(74), 0.024f), 1, 0.055f);
    take.out.add(burst(take, 2000, 6000, 0.001f), 0.15f);
}

void refusal(Take& take) {
    take.out.add(tone(0.11f, hertzOfNote(57), 9, 1.1f).fade(0.004f, 0.03f));
    // The first tone ends at 0.11 and this one starts at 0.13, which leaves a short gap between
    // the two buzzes.
    take.out.add(tone(0.2f, hertzOfNote(52), 9, 1.1f).fade(0.004f, 0.1f), 1, 0.13f);
    take.out.lowPass(1900);
}

void notification(Take& take) {
    take.out.add(chime(hertzOfNote(81), 0.08f), 0.7f).add(chime(hertzOfNote(86), 0.08f), 0.8f, 0.09f);
    // The third note completes a rising D major chord (81, 86, 90), and the echo is called last so
    // that it repeats all three.
    take.out.add(chime(hertzOfNote(90), 0.14f), 1, 0.18f).echo(0.13f, 0.18f);
}

void money(Take& take) {
    take.out.add(bounces(take, 5, 0.055f, [&] { return metalClank(take, take.about(3300), 0.05f); }), 0.55f);
    take.out.add(chime(hertzOfNote(93), 0.05f), 0.6f, 0.02f).add(chime(hertzOfNote(98), 0.13f), 0.8f, 0.1f);
}

void mapPin(Take& take) {
    // The pitch starts at 880 - 480 = 400 Hz and climbs towards 880, reaching about 703 after
    // 0.015 seconds.
    const auto rising = [](float t) { return 880 - 480 * std::exp(-t / 0.015f); };
    take.out.add(glide(0.15f, rising, 2, 2.5f).strike(0.002f, 0.025f));
    take.out.add(chime(hertzOfNote(88), 0.05f), 0.5f, 0.06f);
}

void wallSwitch(Take& take) {
    take.out.add(woodKnock(take, 1500, 0.003f), 0.4f).add(woodKnock(take, 750, 0.008f), 1, 0.028f);
    // Shares the second knock's offset of 0.028, so the two are heard as one heavier clack.
    take.out.add(thump(170, 0.01f), 0.4f, 0.028f);
}

void plugIn(Take& take) {
    take.out.add(swish(take, 0.07f, 2200, 4200), 0.2f).add(latch(take, 1900), 1, 0.06f);
    take.out.add(thump(260, 0.008f), 0.4f, 0.08f);
}

// The even power makes both halves of the sine positive, giving 120 narrow peaks a second. Keep
// the exponent a whole number: the sine goes negative, and pow of a negative base with a
// fractional exponent is NaN.
void spark(Take& take) {
    // An arc strikes on every half cycle of the 60 Hz mains.
    Signal arc = take.noise().highPass(1500).shape([](float t) { return std::pow(std::sin(kTurn * 60 * t), 8.0f); });
    arc.add(take.drone(120, 30, 0.8f), 0.4f).multiply(take.drift(45, 0.1f, 1)).strike(0.002f, 0.15f);
    take.out.add(arc, 0.7f).add(burst(take, 1200, 12000, 0.008f));
    take.out.add(crackle(take, take.seconds(), 110, 2500, 12000).strike(0, 0.2f), 0.9f);
}

/// A failed exam: four falling notes, the last one held and wavering.
void failedExam(Take& take) {
    constexpr int kNotes[] = {62, 61, 60};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts 0.3 and they start 0.34 apart, at 0, 0.34 and 0.68, so a small gap parts
        // them.
        take.out.add(tone(0.3f, hertzOfNote(kNotes[i]), 7, 1).fade(0.02f, 0.08f), 0.8f, 0.34f * static_cast<float>(i));
    }
    const auto wavering = [](float t) { return hertzOfNote(59) * (1 + 0.012f * std::sin(kTurn * 6 * t)); };
    // Enters at 3 × 0.34 = 1.02, in step with the others, and ends at 2.12, inside the listed 2.2.
    take.out.add(glide(1.1f, wavering, 7, 1).fade(0.02f, 0.45f), 0.9f, 1.02f);
    take.out.lowPass(2400);
}

} // namespace

void listInterfaceSounds(SoundList& list) {
    list.add({
        {"ui.clique", {click, 0.09f}, 0.5f, 1, 0.03f},
        {"ui.toque", {phoneTap, 0.07f}, 0.4f, 1, 0.04f},
        {"ui.voltar", {back, 0.2f}, 0.45f, 1, 0.02f},
        {"ui.erro", {refusal, 0.38f}, 0.5f, 1, 0},
        {"ui.notificacao", {notification, 1.1f}, 0.5f, 1, 0},
        {"ui.dinheiro", {money, 0.9f}, 0.5f, 2, 0.01f},
        {"ui.mapa.marcar", {mapPin, 0.38f}, 0.5f, 1, 0.02f},
        {"interruptor", {wallSwitch, 0.12f}, 0.7f, 2},
        {"fio.encaixar", {plugIn, 0.2f}, 0.6f, 2},
        {"eletrico.faisca", {spark, 0.6f}, 0.65f, 3},
    });
    list.addResources({{"SomDeReprovado", {failedExam, 2.2f}}});
}

} // namespace content::sounds
