/*
 * Makes sound clips from ready samples, from a generator that runs as a job, or from a stream, all
 * around one shared SampleData. Its state tells what may be read: a generated clip goes from
 * Unloaded through Loading to Loaded or Failed, while the other two kinds are Loaded from the
 * start, so load() passes them by.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/mixing/Stream.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr int kHighestSampleRate = 384000;

void fill(SampleData& data, std::vector<float> samples, const std::string& name) {
    // Widened before multiplying, so that long clips cannot overflow an int.
    if (samples.size() != size_t(data.frames) * data.channels)
        throw std::invalid_argument(fmt::format("sound clip '{}': {} samples do not make {} frames of {} channels",
                                                name, samples.size(), data.frames, data.channels));
    if (!std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); }))
        throw std::invalid_argument(fmt::format("sound clip '{}': a sample is not a number", name));
    data.samples = std::move(samples);
    // Set last, because samples() takes Loaded to mean that the samples are in place.
    data.state = LoadState::Loaded;
}

} // namespace

SoundClip::SoundClip(std::string name, int frames, int channels, int sampleRate)
    : m_data(std::make_shared<SampleData>()) {
    if (frames < 1 || channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > kHighestSampleRate)
        throw std::invalid_argument(fmt::format("sound clip '{}': cannot hold {} frames of {} channels at {} Hz", name,
                                                frames, channels, sampleRate));
    setName(std::move(name));
    m_data->frames = frames;
    m_data->channels = channels;
    m_data->sampleRate = sampleRate;
}

Asset<SoundClip> SoundClip::fromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    // With 0 channels this avoids a division by zero and leaves the constructor to refuse the
    // clip. Five samples in stereo make 2 frames, and fill() then rejects the odd one.
    const int frames = int(samples.size()) / std::max(channels, 1);
    Asset<SoundClip> clip = new SoundClip(std::move(name), frames, channels, sampleRate);
    fill(*clip->m_data, std::move(samples), clip->name());
    return clip;
}

Asset<SoundClip> SoundClip::onDemand(std::string name, int frames, int channels, int sampleRate, Generator generate) {
    Asset<SoundClip> clip = new SoundClip(std::move(name), frames, channels, sampleRate);
    clip->m_generate = std::move(generate);
    return clip;
}

Asset<SoundClip> SoundClip::streamed(std::string name, std::shared_ptr<const StreamSource> stream) {
    Asset<SoundClip> clip = new SoundClip(std::move(name), stream->frames, stream->channels, stream->sampleRate);
    clip->m_data->stream = std::move(stream);
    clip->m_data->state = LoadState::Loaded;
    return clip;
}

void SoundClip::load() {
    // Lets the generator run at most once. It is moved into the job, so a failed clip is not tried
    // again.
    if (loadState() != LoadState::Unloaded) return;
    // Set before the job starts; afterwards it could overwrite the worker's Loaded or Failed.
    m_data->state = LoadState::Loading;
    // The job shares the data and copies the name rather than using `this`, so it does not depend
    // on the clip's lifetime.
    m_loading = Jobs::run([data = m_data, generate = std::move(m_generate), name = name()] {
        if (!guarded(name, [&] { fill(*data, generate(), name); })) data->state = LoadState::Failed;
    });
}

std::span<const float> SoundClip::samples() {
    load();
    if (loadState() == LoadState::Loading) m_loading.wait();
    // Read afresh, since the wait may have ended in failure.
    if (loadState() != LoadState::Loaded) return {};
    return m_data->samples;
}

} // namespace engine
