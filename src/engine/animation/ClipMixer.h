#pragma once

#include "engine/animation/AnimationClip.h"

namespace engine {

/// Plays clips on an animator straight from code, over whatever its graph shows. See `Animator::addMixer`.
class ClipMixer {
public:
    struct Track {
        /// A track without a clip counts for nothing.
        Asset<AnimationClip> clip{};
        /// Against the other tracks; the weights need not add up to 1.
        float weight = 0;
        /// Seconds. Writing it jumps there with no root motion; it counts on past the clip's end.
        float time = 0;
        float speed = 1;
        bool mirrored = false;
    };

    explicit ClipMixer(int trackCount) : tracks(trackCount) {}

    std::vector<Track> tracks;
    /// How much of the animator's own pose the mix replaces, on the bones of `mask`.
    float weight = 1;
    BodyMask mask = BodyMask::all();

    /// Moves every track on, and blends the mix's root motion into `root`.
    void advance(float seconds, RootMotion& root);
    void apply(HumanPose& pose) const;
};

} // namespace engine
