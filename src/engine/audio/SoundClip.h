#pragma once

#include "engine/audio/mixing/SampleData.h"
#include "engine/core/Asset.h"
#include "engine/core/Jobs.h"

#include <span>

namespace engine {

/// A mono or stereo sound held in memory. Samples are interleaved, -1..1; a frame is one sample of each channel.
class SoundClip : public Resource {
public:
    using Generator = std::function<std::vector<float>()>;

    /// Throws for a clip with no frames, no rate, over two channels, or a sample that is not a number.
    static Asset<SoundClip> fromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate);
    /// A clip whose length is known at once, but whose samples `generate` makes on a worker when they are first needed.
    static Asset<SoundClip> onDemand(std::string name, int frames, int channels, int sampleRate, Generator generate);
    /// A clip decoded while it plays, from a file whose header has been read (see openSoundStream).
    static Asset<SoundClip> streamed(std::string name, std::shared_ptr<const StreamSource> stream);

    /// Decoded from its file while it plays, and never held whole.
    bool isStreamed() const { return m_data->stream != nullptr; }

    int channels() const { return m_data->channels; }
    int sampleRate() const { return m_data->sampleRate; }
    int frames() const { return m_data->frames; }
    /// In seconds.
    float length() const { return float(frames()) / float(sampleRate()); }

    LoadState loadState() const { return m_data->state; }
    /// Starts making the samples, unless that has begun. Playing the clip does so too.
    void load();
    /// Loads, and waits for it. Empty when loading failed, and for a streamed clip.
    std::span<const float> samples();

    /// For the mixer.
    std::shared_ptr<const SampleData> data() const { return m_data; }

private:
    SoundClip(std::string name, int frames, int channels, int sampleRate);

    std::shared_ptr<SampleData> m_data;
    Generator m_generate;
    Task m_loading;
};

} // namespace engine
