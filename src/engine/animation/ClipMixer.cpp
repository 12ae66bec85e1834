/*
 * Mixes several clips into one pose and one root motion, then blends these over what the caller
 * passes in. advance() moves the track times that apply() later samples, so the pose belongs to
 * the latest advance.
 */
#include "engine/animation/ClipMixer.h"

namespace engine {

void ClipMixer::advance(float seconds, RootMotion& root) {
    RootMotion mixed;
    float total = 0;
    for (Track& track : tracks) {
        if (!track.clip) continue;
        const float from = track.time;
        // Time runs on even at weight 0, so a track faded in later is not left behind.
        track.time += seconds * track.speed;
        if (track.weight <= 0) continue;
        RootMotion motion = track.clip->rootMotion(from / track.clip->length(), track.time / track.clip->length());
        if (track.mirrored) motion.mirror();
        total += track.weight;
        mixed.blendTowards(motion, track.weight / total);
    }
    if (total > 0 && mask.has(HumanBone::Hips)) root.blendTowards(mixed, weight);
}

void ClipMixer::apply(HumanPose& pose) const {
    if (weight <= 0) return;
    HumanPose mixed;
    HumanPose sampled;
    float total = 0;
    for (const Track& track : tracks) {
        if (!track.clip || track.weight <= 0) continue;
        track.clip->sample(track.time / track.clip->length(), sampled);
        if (track.mirrored) sampled.mirror();
        total += track.weight;
        // A running mean: weights 1 and 3 blend at 1/1, then 3/4, leaving shares of 1/4 and 3/4.
        mixed.blendTowards(sampled, track.weight / total);
    }
    if (total > 0) pose.blendTowards(mixed, weight, mask);
}

} // namespace engine
