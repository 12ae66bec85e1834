/*
 * Compares the parent engine's pedal and gearbox with the frame before, and starts a timed run of
 * pops when pulling ends. Random gaps separate the pops, which weaken as the run wears out.
 */
#include "framework/clip_engine/ExhaustCrackle.h"

#include "framework/clip_engine/FnxEngineSound.h"

namespace clip_engine {
namespace {

constexpr float kShortestGap = 0.05f;
constexpr float kLongestGap = 0.22f;
constexpr float kQuietestPop = 0.35f;

} // namespace

void ExhaustCrackle::onCreate() {
    m_engine = getInParent<FnxEngineSound>(Inactive::Include);
    m_source = getOrAdd<SoundSource>();
}

void ExhaustCrackle::onEnable() {
    m_wasPulling = false;
    m_runSecondsLeft = 0;
}

void ExhaustCrackle::onUpdate() {
    if (!m_engine || !m_source || clips.empty()) return;
    const bool revving = m_engine->isActiveAndEnabled() && m_engine->rpmRatio() >= lowestRpmRatio;
    const bool pulling = m_engine->gasPedalPressing && !m_engine->isShifting;
    // The exchange stores this frame's state and tests the last one, so a run starts only in the
    // frame where pulling ends.
    if (std::exchange(m_wasPulling, pulling) && !pulling) {
        m_runSecondsLeft = duration;
        m_secondsToNextPop = kShortestGap;
    }
    // Comes after the start above, so a release at low revs is cancelled in the same frame.
    if (pulling || !revving) m_runSecondsLeft = 0;
    if (m_runSecondsLeft <= 0) return;

    m_secondsToNextPop -= Time::delta();
    if (m_secondsToNextPop <= 0) {
        // With 0.45 s left of 0.9 the strength is halfway from 0.35 to 1, or 0.675.
        pop(math::lerp(kQuietestPop, 1, m_runSecondsLeft / duration));
        m_secondsToNextPop = Random::range(kShortestGap, kLongestGap);
    }
    m_runSecondsLeft -= Time::delta();
}

void ExhaustCrackle::pop(float strength) {
    m_source->setGroup(audioMixer ? audioMixer : m_engine->audioMixer);
    m_source->setSpatialBlend(m_engine->spatialBlend);
    m_source->setRolloff(m_engine->audioRolloffMode);
    m_source->setMinDistance(minDistance);
    m_source->setMaxDistance(m_engine->maxDistance);
    m_source->setVolume(volume * math::square(m_engine->masterVolume));
    m_source->playOnce(clips[Random::rangeInt(0, int(clips.size()))], strength);
}

} // namespace clip_engine
