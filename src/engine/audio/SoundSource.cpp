/*
 * Keeps a source's settings and passes the playing on to a Playback, which is made on first use
 * and followed by the AudioSystem. Starting needs an active and enabled source, while stopping,
 * pausing and resuming leave a source that never played without a Playback. The position lives in
 * the clip's voice while there is one and otherwise in m_nextStartFrame, which the next start uses
 * up.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioSystem.h"

namespace engine {
namespace {

constexpr float kHighestDopplerLevel = 5;
constexpr float kShortestMinDistance = 0.01f;

/// A NaN would spread through the whole mix, so it counts as the lowest value.
float within(float value, float low, float high) {
    // fmax returns its other operand when one is NaN, so within(NaN, 0, 1) gives 0, where
    // std::clamp would let the NaN through.
    return std::fmin(std::fmax(value, low), high);
}

} // namespace

void SoundSource::onEnable() {
    if (m_playsOnEnable) play();
}

Playback& SoundSource::playback() {
    if (!m_playback) m_playback = std::make_shared<Playback>(this);
    // Needed on each start, because the audio system drops a playback that has fallen silent; one
    // it still follows is not added twice.
    AudioSystem::get().follow(m_playback);
    return *m_playback.get();
}

void SoundSource::playAfter(float seconds) {
    playAt(Audio::clock() + seconds);
}

void SoundSource::playAt(double clock) {
    if (!m_clip || !isActiveAndEnabled()) return;
    // The exchange spends the stored position: after setFrame(100) on a silent source, this start
    // begins at 100 and the next at 0. A start refused above leaves it stored.
    playback().startClip(m_clip, std::exchange(m_nextStartFrame, 0),
                         math::toInt64(std::round(clock * Audio::kSampleRate)));
}

void SoundSource::playOnce(Asset<SoundClip> clip, float volume) {
    constexpr float kLoudest = 10;
    if (clip && isActiveAndEnabled()) playback().startOneShot(std::move(clip), within(volume, 0, kLoudest));
}

void SoundSource::stop() {
    m_nextStartFrame = 0;
    if (m_playback) m_playback->stopAll();
}

void SoundSource::pause() {
    if (m_playback) m_playback->pause();
}

void SoundSource::resume() {
    if (m_playback) m_playback->resume();
}

bool SoundSource::isPlaying() const {
    return m_playback && m_playback->isPlaying();
}

bool SoundSource::isVirtual() const {
    return isPlaying() && m_playback->isVirtual();
}

float SoundSource::time() const {
    return m_clip ? float(frame()) / float(m_clip->sampleRate()) : 0;
}

void SoundSource::setTime(float seconds) {
    if (m_clip) setFrame(math::roundToInt(double(seconds) * m_clip->sampleRate()));
}

int SoundSource::frame() const {
    const Voice* voice = m_playback ? m_playback->clipVoice() : nullptr;
    return voice ? voice->position() : m_nextStartFrame;
}

void SoundSource::setFrame(int frame) {
    if (!m_clip) return;
    // Frames count from 0, so in a clip of 1000 frames a request for 5000 lands on 999.
    frame = std::clamp(frame, 0, m_clip->frames() - 1);
    if (m_playback && m_playback->clipVoice())
        m_playback->seek(frame);
    else
        m_nextStartFrame = frame;
}

void SoundSource::setClip(Asset<SoundClip> clip) {
    // Setting the same clip again neither stops nor rewinds it.
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_nextStartFrame = 0;
    if (m_playback) m_playback->stopClip();
}

void SoundSource::setVolume(float volume) {
    m_volume = within(volume, 0, 1);
}

void SoundSource::setPitch(float pitch) {
    // An infinite or NaN pitch leaves the old one in place, unlike the settings that go through
    // within().
    if (std::isfinite(pitch)) m_pitch = pitch;
}

void SoundSource::setPriority(int priority) {
    m_priority = std::clamp(priority, 0, kLowestPriority);
}

void SoundSource::setSpatialBlend(float blend) {
    m_spatialBlend = within(blend, 0, 1);
}

void SoundSource::setRolloffCurve(Curve curve) {
    m_rolloffCurve = std::move(curve);
    m_rolloff = Rolloff::Custom;
}

float SoundSource::gainAtDistance(float metres) const {
    // The setters store distances as given, so they are put in order here: a minimum and maximum
    // of 0 become 0.01 and 0.02 metres.
    const float nearest = std::fmax(m_minDistance, kShortestMinDistance);
    const float farthest = std::fmax(m_maxDistance, nearest + kShortestMinDistance);
    // From 1 to 5 metres, a listener at 2 gets (5 - 2) / (5 - 1) = 0.75; nearer than 1 the ratio
    // exceeds 1 and is cut back.
    if (m_rolloff == Rolloff::Linear) return within((farthest - metres) / (farthest - nearest), 0, 1);
    if (m_rolloff == Rolloff::Custom) return within(m_rolloffCurve.evaluate(std::fmin(metres / farthest, 1.0f)), 0, 1);
    // With the default 1 and 500 metres, 4 metres away leaves 0.25, and from 500 on it stays at
    // 0.002.
    return within(nearest / within(metres, nearest, farthest), 0, 1);
}

void SoundSource::setFilter(std::shared_ptr<SampleFilter> filter) {
    m_filters.clear();
    if (filter) m_filters.push_back(std::move(filter));
}

void SoundSource::addFilter(std::shared_ptr<SampleFilter> filter) {
    if (filter && std::ranges::find(m_filters, filter) == m_filters.end()) m_filters.push_back(std::move(filter));
}

void SoundSource::removeFilter(const std::shared_ptr<SampleFilter>& filter) {
    std::erase(m_filters, filter);
}

void SoundSource::setSpread(float degrees) {
    m_spread = within(degrees, 0, 360);
}

void SoundSource::setDopplerLevel(float level) {
    m_dopplerLevel = within(level, 0, kHighestDopplerLevel);
}

void SoundSource::setReverbZoneMix(float mix) {
    m_reverbZoneMix = within(mix, 0, 1);
}

} // namespace engine
