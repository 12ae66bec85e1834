/*
 * Answers a collision by its relative speed: onContactBegin classes it against the thresholds,
 * moves and plays the matching particle system, then plays a random clip as loud as Volume says,
 * so a missing audio source or an empty clip set costs only the sound.
 */
#include "game/police/cars/KqoImpactParticles.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/ParticleSystem.h"

namespace ZavivuvAzuv {

void KqoImpactParticles::PlayParticleAtPoint(const Ref<ParticleSystem>& system, Vec3 point) {
    if (!system) return;
    system->transform()->setPosition(point);
    system->play();
}

Asset<SoundClip> KqoImpactParticles::GetRandomClip(float impactSpeed) const {
    const std::vector<Asset<SoundClip>>& set = impactSpeed < smallThreshold    ? smallImpactClips
                                               : impactSpeed < mediumThreshold ? mediumImpactClips
                                                                               : highImpactClips;
    if (set.empty()) return nullptr;
    return set[size_t(Random::rangeInt(0, int(set.size())))];
}

// Rises linearly from noImpactThreshold to mediumThreshold and stays flat beyond. With the
// defaults, speed 3.5 gives k = 2.5 / 5 = 0.5 and a volume of 0.2 + 0.5 * 0.8 = 0.6. Equal
// thresholds leave no span to divide by, so they give minVolume.
float KqoImpactParticles::Volume(float impactSpeed) const {
    const float span = mediumThreshold - noImpactThreshold;
    const float k = span == 0 ? 0 : math::clamp((impactSpeed - noImpactThreshold) / span, 0.f, 1.f);
    return minVolume + k * (maxVolume - minVolume);
}

void KqoImpactParticles::onContactBegin(const Contact& contact) {
    const float s = contact.relativeVelocity.length();
    if (s < noImpactThreshold || contact.points.empty()) return;
    // A speed equal to a threshold falls in the class above: by default 2 is already medium and 6
    // high.
    const Ref<ParticleSystem>& system = s < smallThreshold    ? smallImpact
                                        : s < mediumThreshold ? mediumImpact
                                                              : highImpact;
    PlayParticleAtPoint(system, contact.points[0].point);
    if (!audioSource) return;
    const Asset<SoundClip> clip = GetRandomClip(s);
    if (!clip) return;
    audioSource->setPitch(Random::range(minPitch, maxPitch));
    audioSource->playOnce(clip, Volume(s));
}

} // namespace ZavivuvAzuv
