#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
class SoundGroup;
class SoundSource;
} // namespace engine

/// Makes the sources of every car sound.
struct Vekt_AudioSource {
    /// On a new object below the owner's child "All Audio Sources". The mixer may be null.
    static Ref<SoundSource> NewAudioSource(Asset<SoundGroup> mixer, Ref<SceneObject> owner, std::string name,
                                           float minDistance, float maxDistance, float volume, Asset<SoundClip> clip,
                                           bool loop, bool playNow, bool destroyAfterFinished, int priority);
};
