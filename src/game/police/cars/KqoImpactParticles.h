#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Contact.h"

namespace engine {
class ParticleSystem;
class SoundClip;
class SoundSource;
} // namespace engine

namespace ZavivuvAzuv {

/// A collision's effects: one of three particle systems at the contact point and one of three clip sets, by speed.
class KqoImpactParticles : public Behaviour {
public:
    Ref<ParticleSystem> smallImpact, mediumImpact, highImpact;
    Ref<SoundSource> audioSource;
    std::vector<Asset<SoundClip>> smallImpactClips, mediumImpactClips, highImpactClips;
    float noImpactThreshold = 1;
    float smallThreshold = 2;
    float mediumThreshold = 6;
    float minPitch = 0.9f, maxPitch = 1.2f;
    float minVolume = 0.2f, maxVolume = 1;

    static void PlayParticleAtPoint(const Ref<ParticleSystem>& system, Vec3 point);
    /// A random clip of the speed's class, or none.
    Asset<SoundClip> GetRandomClip(float impactSpeed) const;
    /// The volume an impact at that speed is played at.
    float Volume(float impactSpeed) const;

    void onContactBegin(const Contact& contact);
};

} // namespace ZavivuvAzuv
