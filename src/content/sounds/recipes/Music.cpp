#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

#include <array>
#include <map>
#include <string_view>

// The loading theme: a laid-back funk carioca beat under electric piano, in B minor. Sixteen bars that loop, full
// enough everywhere that the loading screen can start it at any point.
namespace content::sounds {
namespace {

constexpr float kBeatsPerMinute = 100;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr float kStepSeconds = 60 / kBeatsPerMinute / 4;
constexpr float kBarSeconds = kStepsPerBar * kStepSeconds;
/// Every other sixteenth comes this share of a step late.
constexpr float kSwing = 0.1f;

struct Chord {
    float root;
    std::array<float, 4> voicing;
};

/// One chord a bar: Bm9, Gmaj9, Dmaj9, A6, Em9, Gmaj7, F#m7, F#7.
constexpr std::array<Chord, 8> kChords{{
    {35, {57, 61, 62, 66}},
    {31, {57, 59, 62, 66}},
    {38, {57, 61, 64, 66}},
    {33, {57, 61, 64, 66}},
    {40, {55, 59, 62, 66}},
    {31, {55, 59, 62, 66}},
    {42, {57, 61, 64, 66}},
    {42, {58, 61, 64, 66}},
}};

struct Note {
    int step;
    float pitch;
};

/// The tune over the eight chords, a bar to a line.
const std::array<std::vector<Note>, 8> kTune{{
    {{0, 78}, {3, 81}, {6, 83}, {10, 81}, {12, 78}},
    {{2, 74}, {4, 76}, {6, 78}, {11, 74}},
    {{0, 78}, {3, 81}, {6, 85}, {10, 83}, {12, 81}},
    {{2, 78}, {4, 76}, {10, 73}, {12, 76}},
    {{0, 79}, {3, 78}, {6, 76}, {10, 74}, {12, 71}},
    {{2, 74}, {4, 78}, {6, 83}, {11, 81}},
    {{0, 81}, {3, 78}, {6, 76}, {10, 73}, {12, 76}},
    {{0, 78}, {6, 76}, {10, 73}, {14, 70}},
}};

float timeOf(int bar, int step) {
    return float(bar) * kBarSeconds + (float(step) + (step % 2 == 1 ? kSwing : 0)) * kStepSeconds;
}

/// A note of one pitch rings alike wherever it falls, so each is made once: most of the theme's making.
template <class Make> const Signal& once(std::map<float, Signal>& made, float pitch, const Make& make) {
    auto found = made.find(pitch);
    if (found == made.end()) found = made.emplace(pitch, make()).first;
    return found->second;
}

/// Plays `sound` through a bar: 'x' is a full hit, 'o' a soft one.
void play(Signal& track, const Signal& sound, int bar, std::string_view pattern, float level) {
    for (int step = 0; step < kStepsPerBar; ++step)
        if (pattern[step] != '.') track.add(sound, pattern[step] == 'x' ? level : 0.5f * level, timeOf(bar, step));
}

Signal drums(Take& take) {
    const Signal kick = thump(54, 0.07f).add(burst(take, 900, 4000, 0.003f), 0.15f).overdrive(1.6f);
    const Signal clap = burst(take, 900, 5500, 0.03f).echo(0.009f, 0.5f).add(woodKnock(take, 420, 0.012f), 0.5f);
    const Signal shaker = burst(take, 5500, 12000, 0.014f, 0.006f);
    const Signal lowDrum = thump(147, 0.045f).add(burst(take, 500, 2500, 0.005f), 0.3f);
    const Signal highDrum = thump(220, 0.035f).add(burst(take, 700, 3500, 0.005f), 0.3f);
    const Signal lowBell = ring(740, 0.05f, {{1, 1, 1}, {2.42f, 0.5f, 0.5f}});
    const Signal highBell = ring(988, 0.05f, {{1, 1, 1}, {2.42f, 0.5f, 0.5f}});

    Signal track = take.silence();
    for (int bar = 0; bar < kBars; ++bar) {
        const bool fill = bar % 4 == 3;
        play(track, kick, bar, "x.......x.o.....", 0.7f);
        play(track, clap, bar, fill ? "...x..x.....x.ox" : "...x..x.....x...", 0.3f);
        play(track, shaker, bar, "xooxxooxxooxxoox", 0.15f * take.panGain(0.5f));
        play(track, lowDrum, bar, "........x.x.....", 0.36f * take.panGain(-0.4f));
        play(track, highDrum, bar, fill ? "......o.....xoxo" : "......o.......o.", 0.36f * take.panGain(0.3f));
        if (bar < kBars / 2) continue;
        play(track, highBell, bar, "x.x......o.x....", 0.09f * take.panGain(-0.7f));
        play(track, lowBell, bar, "....x.x.......x.", 0.09f * take.panGain(-0.7f));
    }
    return track;
}

Signal bass(Take& take) {
    const auto pluck = [](float note, float steps) {
        return tone(steps * kStepSeconds, hertzOfNote(note), 7, 1.5f).strike(0.005f, 0.7f).fade(0, 0.04f);
    };
    Signal track = take.silence();
    for (int bar = 0; bar < kBars; ++bar) {
        const float root = kChords[bar % kChords.size()].root;
        track.add(pluck(root, 5), 1, timeOf(bar, 0)).add(pluck(root + 12, 1.5f), 0.6f, timeOf(bar, 6));
        track.add(pluck(root, 4.5f), 0.9f, timeOf(bar, 8)).add(pluck(root + 7, 1.8f), 0.7f, timeOf(bar, 14));
    }
    return track;
}

Signal piano(Take& take) {
    Signal track = take.silence();
    std::map<float, Signal> strings;
    for (int index = 0; index < int(kChords.size()); ++index) {
        Signal held(7 * kStepSeconds);
        float strum = 0;
        for (float note : kChords[index].voicing) {
            // The sides are tuned slightly apart, which widens the chord.
            const Signal& string = once(strings, note, [&] {
                const float hertz = hertzOfNote(note + (take.side() == 0 ? -0.03f : 0.03f));
                return ring(hertz, 0.8f, {{1, 1, 1}, {2, 0.5f, 0.45f}, {3, 0.3f, 0.2f}, {7, 0.05f, 0.12f}});
            });
            held.add(string, 0.25f, strum);
            strum += 0.007f;
        }
        const Signal stab = Signal(1.6f * kStepSeconds).add(held).fade(0, 0.06f);
        held.fade(0, 0.2f);
        for (int bar = index; bar < kBars; bar += int(kChords.size())) {
            play(track, held, bar, "x.........o.....", 1);
            play(track, stab, bar, "......x.......o.", 0.8f);
        }
    }
    return track;
}

/// A marimba has the tune; the second time round a chime joins it an octave up.
Signal tune(Take& take) {
    Signal track = take.silence();
    std::map<float, Signal> mallets, chimes;
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& note : kTune[bar % kTune.size()]) {
            const float pitch = note.pitch;
            track.add(once(mallets, pitch, [&] { return mallet(hertzOfNote(pitch), 0.2f); }), take.panGain(0.15f),
                      timeOf(bar, note.step));
            if (bar >= kBars / 2)
                track.add(once(chimes, pitch, [&] { return chime(hertzOfNote(pitch + 12), 0.16f); }),
                          0.3f * take.panGain(-0.3f), timeOf(bar, note.step));
        }
    }
    return track.echo((take.side() == 0 ? 3 : 2) * kStepSeconds, 0.22f);
}

void loadingTheme(Take& take) {
    take.out.add(piano(take), 0.5f).add(tune(take), 0.4f);
    take.out.reverberate({.room = -1100, .roomHigh = -400, .roomLow = -900, .decayTime = 1.7f, .tail = 0}, take.side());
    take.out.add(drums(take)).add(bass(take), 0.33f).overdrive(1.1f);
}

} // namespace

void listMusic(SoundList& list) {
    list.addResources({{"Sons/Musica/carregamento", {loadingTheme, kBars * kBarSeconds, Form::WideLoop}}});
}

} // namespace content::sounds
