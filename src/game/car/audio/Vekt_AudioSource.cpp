/*
 * Builds the sound sources of a car and clears away the short-lived ones. A new source gets an
 * object of its own beneath a holder child of the owner, placed at the owner's pose and configured
 * before playback starts. The filter helpers then add effects to that same object. A source that
 * is to remove itself also gets a second component, which watches playback from frame to frame and
 * destroys the object when the sound has ended, a fade has run out or the object is disabled.
 */
#include "game/car/audio/Vekt_AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundSource.h"

namespace {
constexpr const char* kHolder = "All Audio Sources";
}

Ref<SoundSource> Vekt_AudioSource::NewAudioSource(Asset<SoundGroup> mixer, Ref<SceneObject> owner, std::string name,
                                                  float minDistance, float maxDistance, float volume,
                                                  Asset<SoundClip> clip, bool loop, bool playNow,
                                                  bool destroyAfterFinished, int priority) {
    // The holder is found by name and made on first use, so later calls for the same owner share
    // it.
    Ref<Transform> holder = owner->transform()->find(kHolder);
    if (!holder) holder = SceneObject::create(kHolder, owner.get())->transform();
    const Ref<SceneObject> object = SceneObject::create(std::move(name), holder.get());
    object->transform()->setPose(owner->transform()->position(), owner->transform()->rotation());
    const Ref<SoundSource> source = object->add<SoundSource>();
    if (mixer) source->setGroup(std::move(mixer));
    source->setMinDistance(minDistance);
    source->setMaxDistance(maxDistance);
    source->setVolume(volume);
    // Copied rather than moved, because the clip is tested again below.
    source->setClip(clip);
    source->setLooping(loop);
    source->setDopplerLevel(0.5f);
    source->setRolloff(Rolloff::Logarithmic);
    source->setPriority(math::clamp(priority, 0, SoundSource::kLowestPriority));
    // Two zero distances ask for a flat sound without position. A minimum of 0 with a maximum of
    // 50 is still fully spatial.
    source->setSpatialBlend(minDistance == 0 && maxDistance == 0 ? 0 : 1);
    source->setPlaysOnEnable(playNow);
    if (playNow) source->play();
    if (destroyAfterFinished) {
        if (!clip) {
            destroyNow(object);
            return nullptr;
        }
        object->add<Vekt_AudioSourceAutoDestroy>();
    }
    return source;
}

Ref<SoundSource> Vekt_AudioSource::NewAudioSource(Ref<SceneObject> owner, std::string name, float minDistance,
                                                  float maxDistance, float volume, Asset<SoundClip> clip, bool loop,
                                                  bool playNow, bool destroyAfterFinished, int priority) {
    return NewAudioSource(nullptr, std::move(owner), std::move(name), minDistance, maxDistance, volume, std::move(clip),
                          loop, playNow, destroyAfterFinished, priority);
}

void Vekt_AudioSource::NewHighPassFilter(const Ref<SoundSource>& source, float cutoff, float resonance) {
    if (!source) return;
    const Ref<HighPassEffect> filter = source->object()->add<HighPassEffect>();
    filter->cutoff = cutoff;
    filter->resonance = resonance;
}

void Vekt_AudioSource::NewLowPassFilter(const Ref<SoundSource>& source, float cutoff) {
    if (source) source->object()->add<LowPassEffect>()->cutoff = cutoff;
}

void Vekt_AudioSourceAutoDestroy::onCreate() {
    source = get<SoundSource>();
    spawnRealtime = Time::real();
}

void Vekt_AudioSourceAutoDestroy::FadeOutAndDestroy(float seconds) {
    // A negative value means that no fade is running. A second call during a fade is ignored, so
    // it can neither restart nor lengthen it.
    if (fadeOutSecondsLeft >= 0) return;
    // The lower limit keeps the division in onUpdate() away from zero.
    fadeDuration = math::max(seconds, 0.01f);
    fadeOutSecondsLeft = fadeDuration;
    fadeStartVolume = source ? source->volume() : 0;
    lastFadeRealtime = Time::real();
}

void Vekt_AudioSourceAutoDestroy::onUpdate() {
    if (fadeOutSecondsLeft >= 0) {
        const double now = Time::real();
        fadeOutSecondsLeft -= float(now - lastFadeRealtime);
        lastFadeRealtime = now;
        // With a start volume of 0.8, a duration of 2 and 0.5 seconds left, the volume is 0.8 *
        // 0.25 = 0.2.
        if (source) source->setVolume(fadeStartVolume * math::clamp01(fadeOutSecondsLeft / fadeDuration));
        if (fadeOutSecondsLeft <= 0) return destroy(object());
    }
    if (!source) return destroy(object());
    // A paused listener holds every sound where it is.
    if (Audio::isPaused()) return;
    if (source->isPlaying()) {
        hasPlayed = true;
        return;
    }
    // A source that has not been heard yet is kept for the length of its clip, counted from its
    // creation. Without a clip the length is 0, so it goes at once.
    const float length = source->clip() ? source->clip()->length() : 0;
    if (hasPlayed || Time::real() - spawnRealtime >= length) destroy(object());
}

void Vekt_AudioSourceAutoDestroy::onDisable() {
    // During shutdown the object is left to the engine's own teardown.
    if (!quitting) destroy(object());
}
