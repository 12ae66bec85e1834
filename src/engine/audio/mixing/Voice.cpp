/*
 * Adds one clip to a block of output at the wanted pitch and gain, from samples in memory or from
 * a stream's ring. render() plays a block and skip() moves on unheard; both pass a streamed voice
 * to their stream versions. The cursor is a fixed-point position: in the clip for samples in
 * memory, and from the start of reading for a stream. m_fade carries over between blocks and
 * softens starts, pauses, stops and ends, so a voice finishes only once its fade has reached 0.
 */
#include "engine/audio/mixing/Voice.h"

#include "engine/audio/mixing/Stream.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A cursor holds whole frames above these bits and the fraction below: frame 1.5 is 3 << 31.
// Integer steps add up without rounding drift.
constexpr int kFractionBits = 32;
constexpr double kOneFrame = double(std::int64_t(1) << kFractionBits);
// At 48000 Hz this is 192 frames, so the fade moves by 1/192 a frame.
constexpr float kFadeSeconds = 0.004f;
/// A clip whose first sample is below this needs no fade-in, and keeps its attack.
constexpr float kQuietSample = 0.005f;
constexpr float kHighestPitch = 16;

// The cast keeps only the low 32 bits, which drops the whole frames. The float may round up to
// exactly 1, where the curve meets `to`.
float fractionOf(std::int64_t cursor) {
    return float(std::uint32_t(cursor)) * float(1 / kOneFrame);
}

/// The Catmull-Rom curve between `from` and `to`. A constant signal comes out exactly constant.
float cubic(float before, float from, float to, float after, float t) {
    const float slope = 0.5f * (to - before);
    const float drop = from - to;
    const float third = slope + 2 * drop + 0.5f * (after - from);
    return ((third * t - (slope + drop + third)) * t + slope) * t + from;
}

} // namespace

// A streamed cursor starts at 0 because the reader itself begins at `position`; m_firstPosition is
// added back when the position is reported.
Voice::Voice(std::shared_ptr<const SampleData> data, int position, std::int64_t startFrame)
    : m_data(std::move(data)), m_startFrame(startFrame),
      m_stream(m_data->stream ? m_data->stream->open(position) : nullptr), m_firstPosition(position),
      m_end(Cursor(m_data->frames) << kFractionBits), m_cursor(m_stream ? 0 : Cursor(position) << kFractionBits),
      m_sharedPosition(position) {}

// How much of the block passes before the voice is due. A start at frame 1000 in a block of 256
// from frame 900 gives 100; a start already past gives 0, and one beyond the block gives the whole
// block.
int Voice::framesBeforeStart(const Block& block) const {
    return int(std::clamp<std::int64_t>(m_startFrame - block.firstFrame, 0, block.frames));
}

// Clip frames for each output frame, as a cursor. A 44100 Hz clip at pitch 1 in a 48000 Hz mix
// moves 0.91875 of a frame. fmax turns a NaN pitch into 0, and the clamp keeps the cursor from
// running backwards.
Voice::Cursor Voice::stepFor(const Block& block, float pitch) const {
    const double speed = std::fmin(std::fmax(pitch, 0.0f), kHighestPitch);
    return std::llround(speed * m_data->sampleRate / block.sampleRate * kOneFrame);
}

float Voice::sampleAt(int frame, int channel, bool looping) const {
    const int frames = m_data->frames;
    // The curve reaches one frame back and two ahead. In a loop of 100 frames, -1 becomes 99 and
    // 101 becomes 1; otherwise the first or last frame is repeated.
    frame = looping ? (frame + frames) % frames : std::clamp(frame, 0, frames - 1);
    return m_data->samples[size_t(frame) * m_data->channels + channel];
}

float Voice::interpolate(Cursor cursor, int channel, bool looping) const {
    const int frame = int(cursor >> kFractionBits);
    return cubic(sampleAt(frame - 1, channel, looping), sampleAt(frame, channel, looping),
                 sampleAt(frame + 1, channel, looping), sampleAt(frame + 2, channel, looping), fractionOf(cursor));
}

bool Voice::startsOnSilence() const {
    return m_cursor == 0 && std::abs(sampleAt(0, 0, false)) < kQuietSample &&
           std::abs(sampleAt(0, channels() - 1, false)) < kQuietSample;
}

/// The common case: no fade, and both ends of the clip out of reach. The samples are gathered a few frames at a time
/// so that the curves between them can be worked out side by side, each exactly as one at a time.
void Voice::addSteady(float* out, int outChannels, int frames, Cursor step, float gain) const {
    constexpr int kLanes = 8;
    const int stride = channels();
    for (int channel = 0; channel < outChannels; ++channel) {
        // A mono clip feeds both output channels from its only one.
        const float* samples = m_data->samples.data() + std::min(channel, stride - 1);
        Cursor cursor = m_cursor;
        int i = 0;
        // Each channel walks the same cursors from m_cursor, which stays put until render() calls
        // advance(). Of 100 frames, 96 go through here in groups of eight and the last 4 through
        // the loop below.
        for (; i + kLanes <= frames; i += kLanes) {
            float before[kLanes], from[kLanes], to[kLanes], after[kLanes], t[kLanes], added[kLanes];
            for (int lane = 0; lane < kLanes; ++lane, cursor += step) {
                // Reads from one frame before the cursor to two after it with no bounds check,
                // relying on the margin that render() tests.
                const float* at = samples + (cursor >> kFractionBits) * stride;
                before[lane] = at[-stride];
                from[lane] = at[0];
                to[lane] = at[stride];
                after[lane] = at[2 * stride];
                t[lane] = fractionOf(cursor);
            }
            for (int lane = 0; lane < kLanes; ++lane)
                added[lane] = gain * cubic(before[lane], from[lane], to[lane], after[lane], t[lane]);
            for (int lane = 0; lane < kLanes; ++lane) out[(i + lane) * outChannels + channel] += added[lane];
        }
        for (; i < frames; ++i, cursor += step) {
            const float* at = samples + (cursor >> kFractionBits) * stride;
            out[i * outChannels + channel] +=
                gain * cubic(at[-stride], at[0], at[stride], at[2 * stride], fractionOf(cursor));
        }
    }
}

void Voice::addAnywhere(float* out, int outChannels, int frames, Cursor step, const VoiceControls& controls,
                        float fadeStep) {
    Cursor cursor = m_cursor;
    for (int i = 0; i < frames; ++i, cursor += step) {
        // Past its end a clip holds its last sample while it fades, in case that sample is not zero.
        const bool ended = !controls.looping && cursor >= m_end;
        const bool fadingOut = ended || controls.paused || controls.stopped;
        // Moved before the sample is written, and once a frame rather than once a channel, so both
        // sides share one gain. A pause lifted halfway fades back up from where it stood.
        m_fade = std::clamp(m_fade + (fadingOut ? -fadeStep : fadeStep), 0.0f, 1.0f);
        for (int channel = 0; channel < outChannels; ++channel)
            out[i * outChannels + channel] +=
                controls.gain * m_fade * interpolate(cursor, std::min(channel, channels() - 1), controls.looping);
    }
}

void Voice::advance(Cursor distance, bool looping) {
    m_cursor += distance;
    // The remainder keeps a loop in phase: from frame 98 of 100, a distance of 5 leads to frame 3.
    // A one-off stops exactly at m_end, which is what render() and skip() compare against.
    m_cursor = looping ? m_cursor % m_end : std::min(m_cursor, m_end);
    m_sharedPosition.store(int(m_cursor >> kFractionBits), std::memory_order_relaxed);
}

bool Voice::render(float* out, int outChannels, const Block& block, const VoiceControls& controls, float pitch) {
    if (finished()) return false;
    if (m_stream) return renderStream(out, outChannels, block, controls, pitch);
    const LoadState state = m_data->state.load(std::memory_order_acquire);
    // A stopped voice with no fade left has nothing to play out, so it ends even before its start
    // time or its samples arrive.
    if (state == LoadState::Failed || (controls.stopped && m_fade == 0)) finish();
    const int wait = framesBeforeStart(block);
    const int frames = block.frames - wait;
    // Returning before advance() makes a paused voice hold its place once it has faded out.
    if (finished() || frames == 0 || (controls.paused && m_fade == 0)) return false;

    const Cursor step = stepFor(block, pitch);
    if (state != LoadState::Loaded) {
        // A one-off waits for its samples so as not to lose its attack; a loop must stay in step with its fellows.
        if (controls.looping) advance(step * frames, true);
        return false;
    }
    // Tested only on the first block that is played. Setting the fade to full here skips the
    // fade-in.
    if (!m_begun && startsOnSilence()) m_fade = 1;
    m_begun = true;

    // Three frames cover the curve's reach at both ends. In a clip of 1000 frames the cursor stays
    // from 3 to below 997, so the furthest frame read is 998.
    const Cursor margin = Cursor(3) << kFractionBits;
    const bool steady = m_fade == 1 && !controls.paused && !controls.stopped;
    out += wait * outChannels;
    if (steady && m_cursor >= margin && m_cursor + step * frames < m_end - margin)
        addSteady(out, outChannels, frames, step, controls.gain);
    else
        addAnywhere(out, outChannels, frames, step, controls, 1 / (kFadeSeconds * float(block.sampleRate)));

    advance(step * frames, controls.looping);
    // A one-off that reaches its end with some fade left is kept, and the next block fades it out
    // on its last sample.
    if (m_fade == 0 && (controls.stopped || m_cursor == m_end)) finish();
    return true;
}

void Voice::skip(const Block& block, const VoiceControls& controls, float pitch) {
    if (m_stream) return skipStream(block, controls, pitch);
    // Nothing was heard, so there is nothing to fade out, and a voice that becomes audible again
    // starts from zero gain.
    m_fade = 0;
    if (controls.stopped || m_data->state.load(std::memory_order_relaxed) == LoadState::Failed) finish();
    if (finished() || controls.paused) return;
    advance(stepFor(block, pitch) * (block.frames - framesBeforeStart(block)), controls.looping);
    if (m_cursor == m_end) finish();
}

float Voice::streamSample(std::int64_t frame, int channel) const {
    // Frames before released() may already be overwritten, so the oldest one still held stands in.
    // This also covers frame -1 at the start.
    return m_stream->at(std::max(frame, m_stream->released()), channel);
}

/// Moves the streamed cursor on, lets the ring reuse what lies behind it, and tells the position in the clip.
void Voice::moveStream(Cursor to, bool looping) {
    const std::int64_t endsAt = m_stream->endsAt();
    // The ring carries on with the file's start after its end, so a one-off must not move past
    // that mark.
    if (!looping && endsAt >= 0) to = std::min(to, Cursor(endsAt) << kFractionBits);
    m_cursor = to;
    const std::int64_t read = m_cursor >> kFractionBits;
    // Two frames behind the cursor are kept, because the curve needs the one before it: at frame
    // 500 the ring may reuse what lies before 498. The maximum keeps the mark from going back or
    // below 0.
    m_stream->release(std::max<std::int64_t>(read - 2, m_stream->released()));
    std::int64_t position = m_firstPosition + read;
    // Once the file has ended, its true length is known: an MP3's header only estimates it.
    const std::int64_t length = endsAt >= 0 ? m_firstPosition + endsAt : m_data->frames;
    // Reading from 1000 with the end at 4000 makes the file 5000 long, so 4200 frames read put the
    // position at 200.
    if (length > 0 && position >= length) position = endsAt >= 0 ? (read - endsAt) % length : position % length;
    m_sharedPosition.store(int(position), std::memory_order_relaxed);
    if (!looping && endsAt >= 0 && read >= endsAt && m_fade == 0) finish();
}

bool Voice::renderStream(float* out, int outChannels, const Block& block, const VoiceControls& controls, float pitch) {
    if (controls.stopped && m_fade == 0) finish();
    const int wait = framesBeforeStart(block);
    const int frames = block.frames - wait;
    if (finished() || frames == 0 || (controls.paused && m_fade == 0)) return false;

    const Cursor step = stepFor(block, pitch);
    const Cursor to = m_cursor + step * frames;
    // Not decoded yet: it waits where it is rather than skip; a stream that broke ends.
    if ((to >> kFractionBits) + 2 >= m_stream->written()) {
        if (m_stream->failed()) finish();
        return false;
    }
    // Read after written(), so if the frames about to be played run past the file's end, the end
    // is already known here.
    const std::int64_t endsAt = m_stream->endsAt();
    const float fadeStep = 1 / (kFadeSeconds * float(block.sampleRate));
    out += wait * outChannels;
    Cursor cursor = m_cursor;
    for (int i = 0; i < frames; ++i, cursor += step) {
        const std::int64_t frame = cursor >> kFractionBits;
        const bool ended = !controls.looping && endsAt >= 0 && frame >= endsAt;
        const bool fadingOut = ended || controls.paused || controls.stopped;
        m_fade = std::clamp(m_fade + (fadingOut ? -fadeStep : fadeStep), 0.0f, 1.0f);
        const float t = fractionOf(cursor);
        for (int channel = 0; channel < outChannels; ++channel) {
            const int from = std::min(channel, channels() - 1);
            out[i * outChannels + channel] += controls.gain * m_fade *
                                              cubic(streamSample(frame - 1, from), streamSample(frame, from),
                                                    streamSample(frame + 1, from), streamSample(frame + 2, from), t);
        }
    }
    m_begun = true;
    // Only after the loop, since it releases frames that the loop still had to read.
    moveStream(to, controls.looping);
    if (m_fade == 0 && controls.stopped) finish();
    return true;
}

void Voice::skipStream(const Block& block, const VoiceControls& controls, float pitch) {
    // Must come before moveStream(), which ends a one-off at the file's end only when the fade is
    // 0.
    m_fade = 0;
    if (controls.stopped) finish();
    if (finished() || controls.paused) return;
    const Cursor to = m_cursor + stepFor(block, pitch) * (block.frames - framesBeforeStart(block));
    // Waits for the decoder as renderStream() does, so an unheard voice does not run ahead of its
    // ring.
    if ((to >> kFractionBits) + 2 >= m_stream->written()) {
        if (m_stream->failed()) finish();
        return;
    }
    moveStream(to, controls.looping);
}

} // namespace engine
