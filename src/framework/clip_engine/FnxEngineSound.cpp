/*
 * Turns the vehicle's rpm, pedal and speed into a volume and a pitch for each looping source. An
 * update first rebuilds the sources if a clip, a switch or the mixer group has changed, then moves
 * m_load, pauses or resumes by distance and drives the mixer, and last sets the layers from curves
 * read at the rpm ratio. The on-load and off-load blend and the mixer parameter share m_load, so
 * it has to move before either is worked out.
 */
#include "framework/clip_engine/FnxEngineSound.h"

#include "engine/audio/SoundListener.h"

namespace clip_engine {
namespace {

/// Load a second: an engine takes up load at once, and sheds it a little more slowly.
constexpr float kLoadRise = 12;
constexpr float kLoadFall = 7;
/// A fed load may chop at a rev limiter's beat, which must come through.
constexpr float kFedLoadRate = 40;
/// Near its top speed a vehicle gains little, and its engine strains less.
constexpr float kLoadAtTopSpeed = 0.8f;
constexpr float kLoadInReverse = 0.6f;
constexpr float kPresenceAtFullLoad = 1.6f;
/// Ahead of ordinary sounds, since a missing layer leaves a hole in the rev range.
constexpr int kPriority = 48;
/// Far enough past the limit for any overrev.
constexpr float kHighestRatio = 2;

/// One at `centre`, and a quarter sine down to zero at each neighbour. A neighbour equal to it means there is none.
Curve crossFade(float below, float centre, float above) {
    std::vector<CurveKey> keys;
    // A quarter sine leaves zero at a slope of pi/2 over its width: across a gap of 0.2 that is
    // about 7.85.
    if (below < centre) keys.push_back({below, 0, 0, math::kPi / 2 / (centre - below)});
    keys.push_back({centre, 1});
    if (above > centre) keys.push_back({above, 0, -math::kPi / 2 / (above - centre), 0});
    return Curve(std::move(keys));
}

} // namespace

void FnxEngineSound::tune(const std::array<float, kSteadyStepCount>& recordedRatios) {
    for (int step = 0; step < kSteadyStepCount; ++step) {
        const float ratio = recordedRatios[step];
        // A loop recorded at ratio 0.5 gets a line from 0 to 4 at ratio 2, so it plays at pitch 1
        // at 0.5 and 1.5 at 0.75. The ratio divides here and must be above zero.
        m_pitchCurves[step] = Curve::linear(0, 0, kHighestRatio, kHighestRatio / ratio);
        m_volumeCurves[step] = crossFade(recordedRatios[std::max(step - 1, 0)], ratio,
                                         recordedRatios[std::min(step + 1, kSteadyStepCount - 1)]);
    }
    pitchCurve(Step::Aggression) = pitchCurve(Step::High);
    volumeCurve(Step::Aggression) = Curve::easeInOut(recordedRatios[size_t(Step::Mid)], 0, 1, 1);
}

void FnxEngineSound::rebuild() {
    for (Ref<SoundSource>& source : m_sources) {
        if (source) {
            source->stop();
            destroy(source->object());
        }
        source = nullptr;
    }
    // New sources start out playing. With the flag cleared, the next distance check sees a change
    // if the listener is still far, and pauses them.
    m_pausedByDistance = false;
}

void FnxEngineSound::onDisable() {
    rebuild();
    driveMixer(false);
    m_load = 0;
}

Asset<SoundClip> FnxEngineSound::wantedClip(Layer layer) const {
    const bool switchedOn = layer == Layer::Limiter ? useLimiter : stepOf(layer) != Step::Aggression || useAggression;
    return switchedOn ? m_clips[size_t(layer)] : nullptr;
}

bool FnxEngineSound::needsRebuild() const {
    for (int i = 0; i < kLayerCount; ++i) {
        const SoundSource* source = m_sources[i];
        const Asset<SoundClip> wanted = wantedClip(Layer(i));
        // A layer without a source asks for a rebuild only if it wants a clip; otherwise an empty
        // layer would rebuild everything each frame.
        if (source ? source->clip() != wanted || source->group() != audioMixer : bool(wanted)) return true;
    }
    return false;
}

void FnxEngineSound::build() {
    rebuild();
    for (int i = 0; i < kLayerCount; ++i) {
        const Asset<SoundClip> loop = wantedClip(Layer(i));
        if (!loop) continue;
        const Ref<SoundSource> source = SceneObject::create(loop->name(), this)->add<SoundSource>();
        source->setClip(loop);
        source->setLooping(true);
        source->setGroup(audioMixer);
        source->setPriority(kPriority);
        source->setSpatialBlend(spatialBlend);
        source->setRolloff(audioRolloffMode);
        source->setMinDistance(minDistance);
        source->setMaxDistance(maxDistance);
        source->setDopplerLevel(dopplerLevel);
        source->play();
        m_sources[i] = source;
    }
}

void FnxEngineSound::onUpdate() {
    if (needsRebuild()) build();
    followLoad();
    followDistance();
    driveMixer(drivesMixer);
    const float master = math::square(math::clamp01(masterVolume));
    for (int i = 0; i < kLayerCount; ++i) {
        if (!m_sources[i]) continue;
        m_sources[i]->setVolume(master * levelOf(Layer(i)));
        m_sources[i]->setPitch(pitchOf(Layer(i)));
    }
}

void FnxEngineSound::followLoad() {
    if (loadSource == LoadSource::Fed) {
        m_load = math::moveTowards(m_load, math::clamp01(engineLoad), kFedLoadRate * Time::delta());
        return;
    }
    float target = 0;
    // At half of the top speed the target is 0.9. The floor of 1 under the top speed keeps a zero
    // from dividing.
    if (gasPedalPressing && !isShifting)
        target = isReversing ? kLoadInReverse
                             : math::lerp(1, kLoadAtTopSpeed, carCurrentSpeed / std::max(carMaxSpeed, 1.0f));
    m_load = math::moveTowards(m_load, target, (target > m_load ? kLoadRise : kLoadFall) * Time::delta());
}

float FnxEngineSound::limiterLevel() const {
    return source(Layer::Limiter) ? math::clamp01(limiterVolumeCurve.evaluate(rpmRatio())) : 0;
}

float FnxEngineSound::loadWeightOf(Layer layer) const {
    // Idle has to leave here, since its partner would be index -1. levelOf() turns the limiter
    // away earlier for the same reason: its partner would lie past the last layer.
    if (layer == Layer::Idle) return 1;
    // A step recorded only one way plays that loop at any load.
    const auto partner = Layer(int(layer) + (isOnLoad(layer) ? 1 : -1));
    if (!source(partner)) return 1;
    // Square roots keep the summed power level: a load of 0.64 gives 0.8 on load and 0.6 off load,
    // whose squares add up to 1.
    return std::sqrt(isOnLoad(layer) ? m_load : 1 - m_load);
}

float FnxEngineSound::levelOf(Layer layer) const {
    if (engineCurrentRPM <= 0) return 0;
    if (layer == Layer::Limiter) return limiterLevel();
    const Step step = stepOf(layer);
    const float level =
        m_volumeCurves[size_t(step)].evaluate(rpmRatio()) * (step == Step::Aggression ? aggressionLevel : 1);
    // At a limiter level of 0.5 and a ducking of 0.35, the other layers keep 0.675 of their
    // volume.
    return level * loadWeightOf(layer) * math::lerp(1, limiterDucking, limiterLevel());
}

float FnxEngineSound::pitchOf(Layer layer) const {
    if (layer == Layer::Limiter) return pitchMultiplier;
    const bool multiplied = layer != Layer::Idle || pitchMultiplierOnIdle;
    return m_pitchCurves[size_t(stepOf(layer))].evaluate(rpmRatio()) * (multiplied ? pitchMultiplier : 1);
}

void FnxEngineSound::followDistance() {
    bool far = false;
    if (pauseWhenFar) {
        const Ref<SoundListener> ears = audioListener ? audioListener : SoundListener::current();
        far = ears && distance(ears->transform()->position(), transform()->position()) > maxDistance;
    }
    // Sources are touched only when the state changes. Switching pauseWhenFar off while they are
    // paused counts as a change and resumes them.
    if (std::exchange(m_pausedByDistance, far) == far) return;
    for (const Ref<SoundSource>& source : m_sources)
        if (source) far ? source->pause() : source->resume();
}

void FnxEngineSound::driveMixer(bool driving) {
    const Asset<SoundGroup> group = driving ? audioMixer : nullptr;
    // Clears the parameter on the group driven until now when driving stops or the group changes,
    // so that the last load does not stay on it.
    if (m_drivenGroup && m_drivenGroup != group) m_drivenGroup->clearParameter(kPresenceParameter);
    m_drivenGroup = group;
    if (group) group->setParameter(kPresenceParameter, math::lerp(1, kPresenceAtFullLoad, m_load));
}

} // namespace clip_engine
