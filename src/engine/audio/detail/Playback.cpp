#include "engine/audio/detail/Playback.h"

#include "engine/audio/SoundSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/EffectPlans.h"
#include "engine/audio/mixing/Channel.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343;
/// Anything faster is a teleport or a camera cut, which must not chirp.
constexpr float kFastestMotion = 160;
/// Hides the unevenness of things that move in physics steps and not every frame.
constexpr float kDopplerSmoothingSeconds = 0.06f;
/// Even a sound straight to one side reaches the far ear a little.
constexpr float kWidestPan = 0.85f;
/// Closer than this the direction swings wildly, so the sound draws in to the centre.
constexpr float kHeadRadius = 0.5f;

/// From -1 (left) to 1 (right).
float panOf(Vec3 offset, const Pose& ears, float spread) {
    const float sideways = dot(offset, ears.rotation.right()) / std::max(offset.length(), kHeadRadius);
    return kWidestPan * sideways * math::cosDeg(spread / 2);
}

} // namespace

Playback::Playback(Ref<SoundSource> source) : m_source(source) {
    m_plan.channel = std::make_shared<Channel>();
    // A one-shot often starts while the last one still sounds, as footsteps do: room for both, made ahead.
    m_entries.reserve(2);
}

void Playback::start(Asset<SoundClip> clip, int position, std::int64_t startFrame, VoiceControls controls,
                     bool oneShot) {
    std::shared_ptr<Voice> voice = AudioSystem::get().voices().take(clip->data(), position, startFrame);
    m_entries.push_back({std::move(clip), std::move(voice), controls, oneShot});
}

void Playback::startClip(Asset<SoundClip> clip, int position, std::int64_t startFrame) {
    stopClip();
    resume();
    // Pooled sources are moved and then played again, which is no motion.
    m_lastDistance.reset();
    start(std::move(clip), position, startFrame, {}, false);
}

void Playback::startOneShot(Asset<SoundClip> clip, float gain) {
    if (!clipVoice()) resume();
    start(std::move(clip), 0, 0, {.gain = gain}, true);
}

void Playback::seek(int position) {
    const std::int64_t startFrame = clipVoice() ? clipVoice()->startFrame() : 0;
    stopClip();
    start(m_source->clip(), position, startFrame, {}, false);
}

void Playback::stopClip() {
    for (Entry& entry : m_entries) entry.controls.stopped |= !entry.oneShot;
}

void Playback::stopAll() {
    for (Entry& entry : m_entries) entry.controls.stopped = true;
}

bool Playback::isPlaying() const {
    return !m_paused && std::ranges::any_of(m_entries, &Entry::live);
}

const Voice* Playback::clipVoice() const {
    for (const Entry& entry : m_entries)
        if (!entry.oneShot && entry.live()) return entry.voice.get();
    return nullptr;
}

bool Playback::refresh(const Pose& ears, bool globalPause) {
    std::erase_if(m_entries, [](const Entry& entry) { return entry.voice->finished(); });
    const SoundSource* source = m_source.get();
    const bool held = globalPause && !(source && source->ignoresPause());
    // What is only fading out keeps its last plan: the source may be gone, or set up for another sound by now.
    if (source && std::ranges::any_of(m_entries, &Entry::live)) {
        readSource(*source, ears);
        m_tailSecondsLeft = m_plan.effects.reverb ? m_plan.effects.room.decayTime : 0;
        for (Entry& entry : m_entries) {
            if (entry.live()) entry.controls.looping = !entry.oneShot && source->looping();
            entry.controls.paused = held || m_paused;
        }
    } else {
        m_tailSecondsLeft -= Time::unscaledDelta();
    }
    if (held) m_plan.gains = {};
    if (!m_entries.empty() || m_tailSecondsLeft > 0) return true;

    m_plan = {.channel = std::move(m_plan.channel)};
    m_lastDistance.reset();
    return false;
}

void Playback::readSource(const SoundSource& source, const Pose& ears) {
    const SoundGroup* group = source.group().get();
    const float volume = source.muted() ? 0 : source.volume() * (group ? group->totalGain() : 1);
    const float blend = source.spatialBlend();
    m_priority = source.priority();
    m_plan.pitch = source.pitch() * (group ? group->totalPitch() : 1);
    m_plan.gains = {.direct = volume * (1 - blend), .send = source.reverbZoneMix()};
    // Copied into a fixed array, so that planning a frame allocates nothing.
    static_assert(SoundSource::kMostFilters == std::tuple_size_v<decltype(m_plan.filters)>);
    const auto& filters = source.filters();
    for (size_t i = 0; i < m_plan.filters.size(); ++i) m_plan.filters[i] = i < filters.size() ? filters[i] : nullptr;
    m_plan.effects = planEffects(source, group, m_effects);
    if (blend == 0) return;

    const Vec3 offset = source.transform()->position() - ears.position;
    const float positional = volume * blend * source.gainAtDistance(offset.length());
    const float pan = panOf(offset, ears, source.spread());
    m_plan.gains.left = positional * std::sqrt((1 - pan) / 2);
    m_plan.gains.right = positional * std::sqrt((1 + pan) / 2);
    m_plan.pitch *= followDoppler(offset.length(), blend * source.dopplerLevel());
}

float Playback::followDoppler(float distance, float level) {
    const float elapsed = Time::delta();
    if (!m_lastDistance) {
        m_recedingSpeed.reset();
    } else if (elapsed > 0) {
        const float speed = (distance - *m_lastDistance) / elapsed;
        if (std::abs(speed) < kFastestMotion)
            m_recedingSpeed =
                math::lerp(m_recedingSpeed.value_or(speed), speed, 1 - std::exp(-elapsed / kDopplerSmoothingSeconds));
    }
    m_lastDistance = distance;
    return kSpeedOfSound / std::max(kSpeedOfSound + level * m_recedingSpeed.value_or(0), kSpeedOfSound / 2);
}

void Playback::loadClips(bool wait) {
    for (const Entry& entry : m_entries) {
        entry.clip->load();
        if (wait) entry.clip->samples();
    }
}

void Playback::addTo(MixPlan& plan, bool heard) {
    m_virtual = !heard;
    ChannelPlan& channel = plan.channels.emplace_back(m_plan);
    if (!heard) channel.gains = {};
    channel.firstVoice = int(plan.voices.size());
    channel.voiceCount = int(m_entries.size());
    for (const Entry& entry : m_entries) plan.voices.push_back({entry.voice, entry.controls});
}

} // namespace engine
