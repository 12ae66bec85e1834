/*
 * Gives the wheel and collision handlers of the car audio empty bodies, hands a base priority back
 * unchanged, and builds a spatial sound source directly below its owner.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundSource.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/audio/Vekt_AudioSource.h"

int Vekt_Audio::EffectivePriority(int basePriority) const {
    return basePriority;
}

void Vekt_Audio::DeflateWheel() {}

void Vekt_Audio::InflateWheel() {}

void Vekt_Audio::OnCollision(const Contact&) {}

// Enough for the tyres' looping squeal.
Ref<SoundSource> Vekt_AudioSource::NewAudioSource(Asset<SoundGroup> mixer, Ref<SceneObject> owner, std::string name,
                                                  float minDistance, float maxDistance, float volume,
                                                  Asset<SoundClip> clip, bool loop, bool playNow, bool, int priority) {
    const Ref<SoundSource> source = SceneObject::create(std::move(name), owner)->add<SoundSource>();
    source->setGroup(std::move(mixer));
    source->setSpatialBlend(1);
    source->setMinDistance(minDistance);
    source->setMaxDistance(maxDistance);
    source->setVolume(volume);
    source->setLooping(loop);
    source->setPriority(priority);
    source->setClip(clip);
    // Playback comes last, when the source is fully set up. Without a clip the source is still
    // returned, silent, so a caller can give it one later.
    if (playNow && clip) source->play();
    return source;
}
