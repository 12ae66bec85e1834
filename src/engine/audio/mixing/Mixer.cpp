/*
 * Mixes the newest plan into stereo, one block at a time. mix() cuts the request into blocks;
 * mixBlock() sums the channels, then applies the zone reverb, the listener's effects, the volume
 * and the limiter, in that order. The mix and send buffers are cleared for each block, while the
 * reverb, the effects and the limiter carry their state from one block to the next.
 */
#include "engine/audio/mixing/Mixer.h"

#include "engine/audio/dsp/Ramp.h"
#include "engine/audio/mixing/Channel.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

template <class Count> void scale(Count frames, float* __restrict stereo, const Ramp& volume) {
    for (int i = 0; i < int(frames); ++i) {
        stereo[2 * i] *= volume.at(i);
        stereo[2 * i + 1] *= volume.at(i);
    }
}

/// Only +0 has no bit set.
bool allPositiveZeros(const StereoBlock& samples) {
    std::uint32_t bits = 0;
    for (const float sample : samples) bits |= std::bit_cast<std::uint32_t>(sample);
    return bits == 0;
}

} // namespace

Mixer::Mixer(int sampleRate) : m_sampleRate(sampleRate), m_zoneReverb(sampleRate), m_limiter(sampleRate) {}

MixPlan& Mixer::beginPlan() {
    MixPlan& plan = m_plans.draft();
    // The draft still holds an older plan, so its contents are dropped here. zoneRoom may stay
    // stale, because it is read only while zoneGain is above 0.
    plan.channels.clear();
    plan.voices.clear();
    plan.zoneGain = 0;
    plan.listenerEffects = {};
    plan.volume = 1;
    return plan;
}

void Mixer::mix(std::span<float> stereo) {
    while (stereo.size() >= 2) {
        const int frames = int(std::min<size_t>(stereo.size() / 2, kBlockFrames));
        // The plan is fetched anew for each block, so a long request can pick up a newer one
        // midway.
        mixBlock(m_plans.newest(), frames);
        std::copy_n(m_mix.begin(), 2 * frames, stereo.begin());
        stereo = stereo.subspan(2 * size_t(frames));
        // Moved on only after the block is mixed, because mixBlock() takes the block's first frame
        // from it.
        m_clock.fetch_add(frames, std::memory_order_relaxed);
    }
}

void Mixer::mixBlock(const MixPlan& plan, int frames) {
    const Block block{clock(), frames, m_sampleRate};
    m_mix.fill(0);
    m_send.fill(0);
    bool silent = true;
    for (const ChannelPlan& source : plan.channels) {
        const auto voices = std::span(plan.voices).subspan(source.firstVoice, source.voiceCount);
        silent &= !source.channel->mix(source, voices, block, m_mix.data(), m_send.data());
    }
    silent &= !addZoneReverb(plan, frames);
    m_listenerEffects.process(m_mix, 2, frames, plan.listenerEffects);

    const Ramp volume(m_volume, plan.volume, frames);
    // Zeros times a gain that is nowhere negative stay zeros, and the limiter only keeps its time. A ramp's gains lie
    // between its first and its last.
    const auto keepsZeros = [](float gain) { return std::isfinite(gain) && !std::signbit(gain); };
    // `silent` speaks for the channels and the zone only; the scan catches what the listener's
    // effects still ring out.
    if (silent && allPositiveZeros(m_mix) && keepsZeros(volume.at(0)) && keepsZeros(volume.at(frames - 1))) {
        m_limiter.processSilence(frames);
        return;
    }
    forFrames(frames, [&](auto count) { scale(count, m_mix.data(), volume); });
    m_limiter.process(m_mix.data(), frames);
}

bool Mixer::addZoneReverb(const MixPlan& plan, int frames) {
    if (plan.zoneGain > 0) {
        m_zoneRoom = plan.zoneRoom;
        // Set afresh in each block inside a zone, so the countdown starts on leaving it: a decay
        // time of 1.5 at 48000 Hz gives 120000 frames.
        m_zoneFramesLeft = int((m_zoneRoom.decayTime + 1) * float(m_sampleRate));
    } else if (m_zoneFramesLeft > 0) {
        // It runs on unheard until it is empty, or the old tail would sound on entering the next zone.
        m_zoneFramesLeft -= frames;
        m_send.fill(0);
    } else {
        return false;
    }
    m_zoneReverb.addTo(m_mix.data(), m_send.data(), frames, m_zoneRoom, plan.zoneGain);
    return true;
}

} // namespace engine
