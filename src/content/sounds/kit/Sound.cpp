/*
 * Turns the description of a sound into a clip whose samples are made when they are asked for.
 * makeClip() hands over the clip's size at once and a closure for later, which calls render()
 * directly or, if the sound has a name to be kept under, through the start cache. render() runs
 * the recipe once per channel on parallel jobs, interleaves the results and divides them all by
 * one number to set the level. The seed comes from the clip's name, so the same name and recipe
 * lead to the same luck.
 */
#include "content/sounds/kit/Sound.h"

#include "engine/audio/SoundClip.h"
#include "engine/core/Bytes.h"
#include "engine/core/Hash.h"
#include "engine/core/Jobs.h"
#include "engine/platform/StartCache.h"

#include <algorithm>

namespace content::sounds {
namespace {

/// Just under full scale, since resampling can overshoot a little.
constexpr float kPeak = 0.89f;
// Cut from each side before its level is measured, so that an offset or a rumble too low to hear
// does not use up the room below kPeak.
constexpr float kLowestHertz = 28;

int channelsOf(const Sound& sound) {
    return sound.form == Form::WideLoop ? 2 : 1;
}

// The right side gets the next seed, which is what makes its luck differ. The fade comes after the
// high-pass, since a filter run later could lift the ends off zero again and make them click. It
// takes the last 15% of the sound: 0.06 s of a 0.42 s footstep. Loops are not faded, as that would
// leave a dip at the seam.
Signal renderSide(const Sound& sound, std::uint32_t seed, int side) {
    Take take(sound.seconds, sound.form != Form::Once, seed + std::uint32_t(side), side);
    sound.recipe(take);
    take.out.highPass(kLowestHertz);
    if (sound.form == Form::Once) take.out.fade(0.0003f, 0.15f * sound.seconds);
    return std::move(take.out);
}

std::vector<float> render(const Sound& sound, std::uint32_t seed) {
    const int channels = channelsOf(sound);
    std::vector<float> samples(size_t(Signal::framesIn(sound.seconds)) * channels);
    // The sides share nothing, and a long stereo loop is made in half the time.
    std::vector<float> excessOf(size_t(channels), 1e-6f);
    // Each job writes to its own slot of `excessOf` and its own interleaved positions, so no lock
    // is needed. The stricter limit wins: with a peak of 0.6, an rms of 0.1 and a wanted rms of
    // 0.25, the ratios are 0.67 and 0.4, so dividing by 0.67 brings the peak to 0.89 and the rms
    // to just 0.15.
    engine::Jobs::parallelFor(channels, [&](int side) {
        const Signal signal = renderSide(sound, seed, side);
        excessOf[size_t(side)] = std::max({signal.peak() / kPeak, signal.rms() / sound.rms});
        for (int i = 0; i < signal.frames(); ++i) samples[size_t(i) * channels + side] = signal.samples()[i];
    });
    // Both sides are divided by the louder one's excess, which keeps the balance between them. The
    // floor keeps a silent recipe silent instead of dividing zero by zero.
    const float excess = std::max(1e-6f, *std::ranges::max_element(excessOf));
    for (float& sample : samples) sample /= excess;
    return samples;
}

} // namespace

engine::Asset<engine::SoundClip> makeClip(const std::string& name, const Sound& sound, const std::string& keptAs) {
    // Must agree with the size of what render() returns, because kept samples are checked against
    // it.
    const size_t samples = size_t(Signal::framesIn(sound.seconds)) * size_t(channelsOf(sound));
    // The closure outlives this call, so it holds copies of the sound and the names.
    return engine::SoundClip::onDemand(
        name, Signal::framesIn(sound.seconds), channelsOf(sound), kSampleRate,
        [sound, samples, keptAs, seed = engine::fnv32OfUtf16(name)] {
            using Samples = std::vector<float>;
            const auto make = [&] { return render(sound, seed); };
            if (keptAs.empty()) return make();
            const std::uint64_t key =
                engine::fnv64({reinterpret_cast<const std::uint8_t*>(keptAs.data()), keptAs.size()});
            return engine::StartCache::keep<Samples>(
                fmt::format("sound-{:016x}", key), make,
                [](const Samples& made) {
                    engine::ByteWriter out;
                    out.putArray(std::span(made));
                    return std::move(out.bytes);
                },
                [samples](std::span<const std::uint8_t> bytes) -> std::optional<Samples> {
                    engine::ByteReader in(bytes);
                    Samples kept = in.getArray<float>();
                    // Turns down samples kept when the sound had another length or form: a loop
                    // made wide needs twice as many as before.
                    if (!in.atEnd() || kept.size() != samples) return std::nullopt;
                    return kept;
                });
        });
}

} // namespace content::sounds
