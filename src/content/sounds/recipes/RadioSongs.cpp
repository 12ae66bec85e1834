#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

#include <array>
#include <string_view>

// The car radio's songs: a funk carioca from the beach front, a slow arrocha and a bass-heavy electronic track for the
// speaker walls. Each runs about half a minute and ends, so that the radio moves on to the next.
namespace content::sounds {
namespace {

/// One song's clock: bars of sixteen steps, every other step a little late by `swing`.
struct Compasso {
    float bpm;
    float swing = 0;

    float step() const { return 60 / bpm / 4; }
    float bar() const { return 16 * step(); }
    float at(int bar, int step) const {
        return float(bar) * this->bar() + (float(step) + (step % 2 == 1 ? swing : 0)) * this->step();
    }
    /// Plays `sound` through a bar: 'x' is a full hit, 'o' a soft one.
    void play(Signal& track, const Signal& sound, int bar, std::string_view pattern, float level) const {
        for (int s = 0; s < 16 && s < int(pattern.size()); ++s)
            if (pattern[s] != '.') track.add(sound, pattern[s] == 'x' ? level : 0.5f * level, at(bar, s));
    }
};

/// A pitch that slides from one note to another over `time`, then holds.
Contour slide(float from, float to, float time) {
    const float a = hertzOfNote(from), b = hertzOfNote(to);
    return [=](float t) { return t < time ? a + (b - a) * t / time : b; };
}

/// A plucked or held bass note, its harmonics rolled off so that it sits under everything.
Signal grave(float note, float seconds, float drive = 1.5f) {
    return tone(seconds, hertzOfNote(note), 6, 1.6f).strike(0.004f, seconds * 0.7f).fade(0, 0.03f).overdrive(drive);
}

/// An 808-style sub: a sine that drops a little as it rings.
Signal sub(float note, float seconds) {
    return glide(seconds, slide(note + 5, note, 0.04f), 2, 3).strike(0.002f, seconds).fade(0, 0.05f);
}

Signal chord(std::initializer_list<float> notes, float seconds, float brightness) {
    Signal held(seconds);
    float strum = 0;
    for (const float note : notes) {
        held.add(ring(hertzOfNote(note), seconds, {{1, 1, 1}, {2, 0.5f, brightness}, {3, 0.3f, brightness / 2}}), 0.22f,
                 strum);
        strum += 0.006f;
    }
    return held.fade(0.005f, 0.1f);
}

// ---- "Baile da Orla": 130 bpm, the tamborzão under a whistled hook, in D minor.

void baileDaOrla(Take& take) {
    const Compasso c{130, 0.06f};
    const Signal kick = thump(52, 0.09f).add(burst(take, 800, 3500, 0.003f), 0.2f).overdrive(2);
    const Signal clap = burst(take, 1000, 6000, 0.025f).echo(0.008f, 0.5f);
    const Signal tamborim = burst(take, 2500, 9000, 0.012f).add(woodKnock(take, 900, 0.01f), 0.6f);
    const Signal atabaque = thump(180, 0.05f).add(burst(take, 400, 2000, 0.006f), 0.3f);
    constexpr std::array<float, 4> kRoots{38, 34, 36, 33}; // Dm, Bb, C, A
    constexpr std::array<std::array<int, 5>, 4> kHook{
        {{74, 77, 76, 74, 72}, {70, 72, 74, 72, 70}, {72, 76, 74, 72, 71}, {73, 76, 79, 76, 73}}};
    Signal& out = take.out;
    for (int bar = 0; bar < 20; ++bar) {
        const bool intro = bar < 2, fim = bar >= 18;
        c.play(out, kick, bar, intro ? "x.......x......." : "x..x..x...x..x..", 0.7f);
        if (!intro) c.play(out, clap, bar, "....x..x....x..x", 0.3f);
        c.play(out, tamborim, bar, "x.xxx.xxx.xxx.x.", 0.12f);
        c.play(out, atabaque, bar, bar % 4 == 3 ? "..x..x..x.x.xxxx" : "..x..x....x..x..", 0.3f);
        const float root = kRoots[(bar / 2) % 4];
        if (!intro && !fim) {
            out.add(sub(root, 3 * c.step()), 0.55f, c.at(bar, 0)).add(sub(root, 2 * c.step()), 0.45f, c.at(bar, 6));
            out.add(sub(root + 7, 2 * c.step()), 0.4f, c.at(bar, 10));
        }
        if (bar >= 4 && bar < 16 && bar % 2 == 0) {
            const auto& hook = kHook[(bar / 2) % 4];
            for (int n = 0; n < 5; ++n)
                out.add(glide(2.5f * c.step(), slide(float(hook[n]) - 0.3f, float(hook[n]), 0.03f), 2, 2.5f)
                            .strike(0.01f, 0.25f)
                            .fade(0.005f, 0.05f),
                        0.22f, c.at(bar, n * 3));
        }
    }
    out.fade(0.01f, 1.2f);
}

// ---- "Arrocha da Madrugada": 72 bpm, electric piano and a sighing lead over a walking bass, in A major.

void arrochaDaMadrugada(Take& take) {
    const Compasso c{72, 0.08f};
    const Signal kick = thump(58, 0.07f).add(burst(take, 700, 3000, 0.003f), 0.15f);
    const Signal aro = woodKnock(take, 1200, 0.015f).add(burst(take, 2000, 7000, 0.01f), 0.4f);
    const Signal chimbal = burst(take, 6000, 12000, 0.01f, 0.002f);
    struct Acorde {
        float root;
        std::initializer_list<float> notes;
    };
    const std::array<Acorde, 4> acordes{{{45, {61, 64, 68, 69}},
                                         {42, {61, 64, 66, 69}},
                                         {38, {62, 66, 69, 71}},
                                         {40, {62, 64, 68, 71}}}}; // A, F#m, D, E
    constexpr std::array<std::array<float, 4>, 4> kMelodia{
        {{76, 73, 71, 69}, {73, 71, 69, 66}, {74, 73, 71, 69}, {71, 73, 76, 75}}};
    Signal& out = take.out;
    for (int bar = 0; bar < 10; ++bar) {
        const Acorde& a = acordes[bar % 4];
        c.play(out, kick, bar, "x.....x.x.......", 0.55f);
        c.play(out, aro, bar, "....x.......x..o", 0.22f);
        c.play(out, chimbal, bar, "x.x.x.x.x.x.x.x.", 0.07f);
        const Signal acorde = chord(a.notes, 3.5f * c.step(), 0.45f);
        c.play(out, acorde, bar, "x..x..x.x..x..x.", 0.8f);
        out.add(grave(a.root, 3 * c.step()), 0.5f, c.at(bar, 0))
            .add(grave(a.root + 7, 2 * c.step()), 0.4f, c.at(bar, 6));
        out.add(grave(a.root + 12, 2 * c.step()), 0.35f, c.at(bar, 10))
            .add(grave(a.root, 2 * c.step()), 0.4f, c.at(bar, 14));
        if (bar >= 1 && bar < 9)
            for (int n = 0; n < 4; ++n) {
                const float nota = kMelodia[bar % 4][n];
                out.add(
                    glide(3.5f * c.step(), slide(nota - 1, nota, 0.08f), 3, 2).strike(0.04f, 0.6f).fade(0.02f, 0.1f),
                    0.2f, c.at(bar, n * 4));
            }
    }
    out.reverberate({.room = -1400, .roomHigh = -600, .roomLow = -1000, .decayTime = 1.9f, .tail = 0}, take.side());
    out.fade(0.02f, 1.5f);
}

// ---- "Grave de Paredão": 140 bpm, a four-on-the-floor beat that drops into a long sub bass, in F minor.

void graveDeParedao(Take& take) {
    const Compasso c{140};
    const Signal kick = thump(48, 0.12f).add(burst(take, 900, 4000, 0.002f), 0.2f).overdrive(2.5f);
    const Signal snare = burst(take, 800, 7000, 0.05f).add(thump(190, 0.03f), 0.4f);
    const Signal hat = burst(take, 7000, 14000, 0.008f, 0.001f);
    const Signal stab = chord({65, 68, 72}, 1.5f * c.step(), 0.9f);
    constexpr std::array<float, 4> kRoots{29, 29, 25, 27}; // Fm, Fm, Db, Eb
    Signal& out = take.out;
    for (int bar = 0; bar < 20; ++bar) {
        const bool queda = bar >= 4 && bar < 16, pausa = bar == 15;
        c.play(out, kick, bar, pausa ? "x.......x......." : "x...x...x...x...", 0.75f);
        if (bar >= 2) c.play(out, hat, bar, "..x...x...x...x.", 0.12f);
        if (queda) c.play(out, snare, bar, "....x.......x...", 0.3f);
        c.play(out, stab, bar, bar % 2 ? "......x.....x..." : "...x......x.....", 0.35f);
        if (queda) {
            const float root = kRoots[bar % 4];
            out.add(sub(root, 6 * c.step()), 0.7f, c.at(bar, 0)).add(sub(root, 5 * c.step()), 0.6f, c.at(bar, 8));
            out.add(sub(root + 12, 1.5f * c.step()), 0.35f, c.at(bar, 14));
        }
    }
    out.fade(0.01f, 1.2f);
}

} // namespace

void listRadioSongs(SoundList& list) {
    list.addResources({
        {"Sons/Radio/Baile_da_Orla", {baileDaOrla, 20 * 4 * 60 / 130.0f + 0.5f, Form::Once, 0.22f}},
        {"Sons/Radio/Arrocha_da_Madrugada", {arrochaDaMadrugada, 10 * 4 * 60 / 72.0f + 1.5f, Form::Once, 0.2f}},
        {"Sons/Radio/Grave_de_Paredao", {graveDeParedao, 20 * 4 * 60 / 140.0f + 0.5f, Form::Once, 0.22f}},
    });
}

} // namespace content::sounds
