#pragma once

#include "engine/audio/mixing/Block.h"
#include "engine/audio/mixing/SampleData.h"

#include <memory>

namespace engine {
class StreamReader;
}

namespace engine {

/// What the main thread asks of a voice.
struct VoiceControls {
    float gain = 1;
    bool looping = false;
    bool paused = false;  ///< Fade out and keep the position.
    bool stopped = false; ///< Fade out and finish.
};

/// One playing of one clip. Made on the main thread, which afterwards only reads its position and whether it is over.
class Voice {
public:
    /// Starts `position` frames into the clip, when the audio clock reaches `startFrame`.
    Voice(std::shared_ptr<const SampleData> data, int position, std::int64_t startFrame);

    int channels() const { return m_data->channels; }
    std::int64_t startFrame() const { return m_startFrame; }
    int position() const { return m_sharedPosition.load(std::memory_order_relaxed); }
    bool finished() const { return m_finished.load(std::memory_order_relaxed); }

    /// Adds the block to `out`, which has `outChannels` (no fewer than the clip). False when there was nothing to add.
    bool render(float* out, int outChannels, const Block& block, const VoiceControls& controls, float pitch);
    /// Moves on exactly as `render` would, without needing the samples.
    void skip(const Block& block, const VoiceControls& controls, float pitch);

private:
    /// Frames of the clip in 32.32 fixed point, so that rendered and skipped voices stay exactly in step.
    using Cursor = std::int64_t;

    int framesBeforeStart(const Block& block) const;
    Cursor stepFor(const Block& block, float pitch) const;
    float sampleAt(int frame, int channel, bool looping) const;
    float interpolate(Cursor cursor, int channel, bool looping) const;
    bool startsOnSilence() const;
    void addSteady(float* out, int outChannels, int frames, Cursor step, float gain) const;
    void addAnywhere(float* out, int outChannels, int frames, Cursor step, const VoiceControls& controls,
                     float fadeStep);
    void advance(Cursor distance, bool looping);
    void finish() { m_finished.store(true, std::memory_order_relaxed); }
    bool renderStream(float* out, int outChannels, const Block& block, const VoiceControls& controls, float pitch);
    void skipStream(const Block& block, const VoiceControls& controls, float pitch);
    float streamSample(std::int64_t frame, int channel) const;
    void moveStream(Cursor to, bool looping);

    const std::shared_ptr<const SampleData> m_data;
    const std::int64_t m_startFrame;
    /// For a streamed clip, which `m_cursor` then counts from where it started reading.
    const std::shared_ptr<StreamReader> m_stream;
    const int m_firstPosition;
    const Cursor m_end;
    Cursor m_cursor;
    float m_fade = 0; ///< 0..1; hides the step at a start, a pause or a stop.
    bool m_begun = false;
    std::atomic<int> m_sharedPosition;
    std::atomic<bool> m_finished = false;
};

} // namespace engine
