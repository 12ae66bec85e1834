/*
 * Keeps one table of engines, finds an engine in it by id, and derives a variant with a freer
 * exhaust. The table is built on the first call and kept for the rest of the program, so the span
 * and the references handed out stay valid. The lookup returns a reference into that table, while
 * the exhaust change works on a copy and leaves the table as it was.
 */
#include "content/sounds/grains/EngineVoice.h"

#include <stdexcept>
#include <string>

namespace content::sounds {

std::span<const EngineVoice> allEngineVoices() {
    // These lists are copied into the table's rows, so they have to be built before it.
    static const std::vector<float> four{0, 180, 360, 540}, six{0, 120, 240, 360, 480, 600};
    // Each bank of a cross-plane V8 fires unevenly, and the pipes never quite merge.
    static const std::vector<float> eight{0, 98, 180, 262, 360, 442, 548, 630};
    // clang-format off
    static const std::vector<EngineVoice> voices{
        // id            firings       pipe   body  bright clatter idle  limit   airbox rasp  whine  imbal.  dB
        {"Vevir",      {{0},           1.05f, 190,  2300,  0.45f,  1200,  9500}, 420,  0.35f, 0.25f, 0,     -1.5f},
        {"XRE",        {{0},           1.35f, 135,  2000,  0.35f,  1200,  9000}, 290,  0.45f, 0.15f, 0,      0},
        {"ZJ6",        {four,          1.0f,  215,  3300,  0.15f,  1200, 11500}, 520,  0.22f, 0.45f, 0.25f,  0},
        {"MT07",       {{0, 270},      0.85f, 150,  2700,  0.2f,   1200, 10000}, 340,  0.45f, 0.2f,  0.2f,   0.5f},
        {"Tiger",      {{0, 180, 450}, 1.15f, 180,  3000,  0.2f,   1200, 10000}, 450,  0.35f, 0.7f,  0.2f,   0},
        {"R1250",      {{0, 360},      1.55f, 112,  2000,  0.35f,  1200,  9000}, 230,  0.55f, 0.3f,  0.3f,   0.5f},
        {"AfricaTwin", {{0, 270},      1.45f, 105,  1800,  0.25f,  1200,  8500}, 200,  0.3f,  0.15f, 0.35f,  0.5f},
        {"s1000rr",    {four,          0.7f,  290,  5200,  0.2f,   1200, 14000}, 760,  0.45f, 0.35f, 0.15f,  1.5f},
        {"vizoduvo",   {four,          2.3f,  125,  1500,  0.25f,   750,  6600}, 310,  0.3f,  0.2f,  0.25f, -3},
        {"sabre",      {eight,         2.7f,   88,  1900,  0.12f,   750,  7000}, 190,  0.4f,  0.1f,  0.8f,   1},
        {"windsor",    {{0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660},
                                       3.2f,   95,  1100,  0.05f,   750,  6600}, 240,  0.12f, 0.1f,  0.2f,  -4},
        {"SW4NQ",      {four,          3.0f,   92,  1000,  0.85f,   750,  4800}, 260,  0.25f, 0.6f,  0.25f, -2},
        {"journey",    {six,           2.8f,  112,  1400,  0.12f,   750,  6600}, 280,  0.2f,  0.15f, 0.45f, -3},
        {"monsterb",   {eight,         1.6f,   70,  2300,  0.25f,   750,  6400}, 160,  0.65f, 0.8f,  1,      2},
        {"burrito",    {six,           3.1f,   82,  1100,  0.4f,    750,  4500}, 210,  0.3f,  0.2f,  0.6f,  -2},
        {"yankee",     {six,           3.6f,   68,   850,  1,       750,  3400}, 170,  0.3f,  0.55f, 0.3f,   0},
    };
    // clang-format on
    return voices;
}

const EngineVoice& engineVoice(std::string_view id) {
    // The match is exact, case included: "s1000rr" is found and "S1000RR" is not. If two rows
    // shared an id, the earlier would win.
    for (const EngineVoice& voice : allEngineVoices())
        if (voice.id == id) return voice;
    throw std::out_of_range("No engine has the id " + std::string(id));
}

// The changes are relative to the voice passed in, so a second call would open the exhaust
// further: start from the table's entry. A straight pipe takes the s1000rr from 0.7 m to 0.525 m
// and from 5200 Hz to 9880 Hz of brightness.
EngineVoice withExhaust(EngineVoice voice, Exhaust exhaust) {
    const float openness = exhaust == Exhaust::Straight ? 1 : exhaust == Exhaust::Sport ? 0.5f : 0;
    voice.model.pipeLength *= 1 - 0.25f * openness;
    voice.model.bodyHertz *= 1 - 0.15f * openness;
    voice.model.brightness *= 1 + 0.9f * openness;
    // The highest rasp in the table is 0.65, which a straight pipe lifts to 1, the top of its
    // range. A raspier row would pass it.
    voice.rasp += 0.35f * openness;
    voice.loudnessDb += 3 * openness;
    return voice;
}

} // namespace content::sounds
