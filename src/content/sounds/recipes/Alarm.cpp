#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

/// A parked bike's alarm: four rising whoops, then a fast two-tone warble, from a harsh little horn. Every piece
/// holds whole cycles, so the loop has no seam. Its tones all lie between 1 and 3 kHz, where the town's ambience is
/// thin, and its peaks are flattened so that it stands loud over the street without nearing full scale.
void bikeAlarm(Take& take) {
    struct Piece {
        float seconds, fromHertz, toHertz;
    };
    constexpr Piece kWhoop{0.3f, 1000, 2500};
    constexpr Piece kLow{0.15f, 1600, 1600};
    constexpr Piece kHigh{0.15f, 2100, 2100};
    const Piece pattern[] = {kWhoop, kWhoop, kWhoop, kWhoop, kLow, kHigh, kLow, kHigh, kLow, kHigh, kLow, kHigh};
    const std::span<float> out = take.out.samples();
    size_t at = 0;
    double phase = 0;
    for (const Piece& piece : pattern) {
        const int frames = Signal::framesIn(piece.seconds);
        for (int i = 0; i < frames && at < out.size(); ++i, ++at) {
            const float share = float(i) / float(frames);
            phase += double(piece.fromHertz + (piece.toHertz - piece.fromHertz) * share) / kSampleRate;
            const float x = kTurn * float(phase - std::floor(phase));
            const float tone = std::sin(x) + std::sin(3 * x) / 2.5f + std::sin(2 * x) / 5;
            out[at] = std::tanh(2.2f * tone);
        }
    }
    take.out.lowPass(5200).highPass(400).overdrive(3).lowPass(6500);
}

} // namespace

void listAlarmSounds(SoundList& list) {
    list.addResources({{"T/Sons/moto_alarme", {bikeAlarm, 2.4f, Form::Loop, 0.66f}}});
}

} // namespace content::sounds
