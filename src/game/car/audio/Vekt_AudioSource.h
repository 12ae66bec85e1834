#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
class SoundGroup;
class SoundSource;
} // namespace engine

/// Makes the sources of every car sound.
struct Vekt_AudioSource {
    /// On a new object below the owner's child "All Audio Sources". The mixer may be null. A self-destroying source
    /// without a clip is gone at once, and null is returned.
    static Ref<SoundSource> NewAudioSource(Asset<SoundGroup> mixer, Ref<SceneObject> owner, std::string name,
                                           float minDistance, float maxDistance, float volume, Asset<SoundClip> clip,
                                           bool loop, bool playNow, bool destroyAfterFinished, int priority);
    static Ref<SoundSource> NewAudioSource(Ref<SceneObject> owner, std::string name, float minDistance,
                                           float maxDistance, float volume, Asset<SoundClip> clip, bool loop,
                                           bool playNow, bool destroyAfterFinished, int priority);
    static void NewHighPassFilter(const Ref<SoundSource>& source, float cutoff, float resonance);
    static void NewLowPassFilter(const Ref<SoundSource>& source, float cutoff);
};

/// Removes a one-shot's object once it has played, or fades it out first.
class Vekt_AudioSourceAutoDestroy : public Behaviour {
public:
    void FadeOutAndDestroy(float seconds);

    void onCreate();
    void onUpdate();
    void onQuit() { quitting = true; }
    void onDisable();

private:
    Ref<SoundSource> source;
    bool hasPlayed = false;
    double spawnRealtime = 0;
    bool quitting = false;
    float fadeOutSecondsLeft = -1;
    float fadeStartVolume = 0;
    double lastFadeRealtime = 0;
    float fadeDuration = 0;
};
