/*
 * Once a frame, replaces a device that died, then gathers the listener, the sources and the
 * strongest reverb zone into a plan and publishes it to the mixer. With no device it also pulls
 * the mixer itself, in step with the frame time. Playbacks come in through follow() and leave when
 * refresh() answers false, and the places for heard sources are dealt out in order of rank.
 */
#include "engine/audio/detail/AudioSystem.h"

#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/detail/EffectPlans.h"
#include "engine/audio/mixing/Stream.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// About -70 dB.
constexpr float kFaintestHeard = 3e-4f;

Static<std::unique_ptr<AudioSystem>> s_system;

// The lower priority number goes first, however quiet, and loudness only settles ties: 10 beats
// 128, and of two at 128 the louder wins.
bool outranks(const Playback* a, const Playback* b) {
    return a->priority() != b->priority() ? a->priority() < b->priority() : a->loudness() > b->loudness();
}

} // namespace

AudioSystem& AudioSystem::get() {
    if (!s_system) s_system = std::make_unique<AudioSystem>();
    return *s_system.get();
}

void AudioSystem::follow(const std::shared_ptr<Playback>& playback) {
    // The flag stands for membership in m_playbacks, so following twice adds nothing;
    // planSources() clears it when it drops the playback.
    if (!std::exchange(playback->followed, true)) m_playbacks.push_back(playback);
}

void AudioSystem::openDevice() {
    try {
        m_device = std::make_unique<AudioDevice>(m_mixer);
    } catch (const std::runtime_error& error) {
        Log::warning("No sound output, so the game will be silent: {}", error.what());
    }
}

void AudioSystem::suspendDevice(bool suspended) {
    if (m_device) m_device->setSuspended(suspended);
}

void AudioSystem::replaceLostDevice() {
    // A lost device gets one attempt at replacement. If that fails m_device is empty, and later
    // frames return here and pull the mixer instead.
    if (!m_device || m_device->isAlive()) return;
    closeDevice();
    openDevice();
    if (m_device) Audio::outputChanged.raise(true);
}

void AudioSystem::update() {
    replaceLostDevice();
    plan();
    if (!m_device) pullMixer();
}

void AudioSystem::plan() {
    MixPlan& plan = m_mixer.beginPlan();
    plan.volume = volume;
    if (const Ref<SoundListener> listener = SoundListener::current()) {
        m_ears = listener->transform()->pose();
        plan.listenerEffects = planEffects(*listener, nullptr, m_listenerEffects);
    }
    planSources(plan);
    // A pause silences the echo of what it holds as well.
    if (!paused) planZone(plan);
    m_mixer.publishPlan();
}

void AudioSystem::planSources(MixPlan& plan) {
    m_ranking.clear();
    for (const std::shared_ptr<Playback>& playback : m_playbacks) {
        playback->followed = playback->refresh(m_ears, paused);
        if (playback->followed) m_ranking.push_back(playback.get());
    }
    // Dropped only after the loop, so that the list does not change while it is walked. The raw
    // pointers in m_ranking stay valid, since only playbacks left out of it go.
    std::erase_if(m_playbacks, [](const auto& playback) { return !playback->followed; });
    m_voices.releaseIdle();
    std::ranges::sort(m_ranking, outranks);

    // With neither a device nor a capture there is no room at all: sources are still added to the
    // plan, but as unheard, and their clips are not loaded here.
    int room = m_device || capture ? Audio::kMaxHeardSources : 0;
    const bool anybodyListens = room > 0;
    for (Playback* playback : m_ranking) {
        // A scripted run waits for the samples, so that it sounds the same every time.
        if (anybodyListens) playback->loadClips(Time::isVirtual());
        const bool heard = room > 0 && playback->loudness() > kFaintestHeard;
        playback->addTo(plan, heard);
        // Takes off 1 for a heard source and 0 for a faint one, which leaves its place to the next
        // in rank.
        room -= heard;
    }
}

void AudioSystem::planZone(MixPlan& plan) {
    Find::all(m_zones);
    for (const Ref<ReverbZone>& zone : m_zones) {
        const float strength = zone->isActiveAndEnabled() ? zone->strengthAt(m_ears.position) : 0;
        // Zones are not blended. After one of 0.3, one of 0.8 takes over and a later 0.5 is passed
        // by; of two equals the first found stays.
        if (strength <= plan.zoneGain) continue;
        plan.zoneGain = strength;
        plan.zoneRoom = zone->settings;
    }
}

void AudioSystem::pullMixer() {
    // A scripted run waits for the decoder, so that a streamed song has no gaps there.
    if (Time::isVirtual()) StreamReader::settleAll();
    StereoBlock block;
    // The mixer works in whole blocks, so the remainder is carried over: a frame worth 1.6 blocks
    // mixes one and leaves 0.6 for the next.
    for (m_framesOwed += double(Time::unscaledDelta()) * Audio::kSampleRate; m_framesOwed >= kBlockFrames;
         m_framesOwed -= kBlockFrames) {
        m_mixer.mix(block);
        if (capture) capture(block);
    }
}

} // namespace engine
