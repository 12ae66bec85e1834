#pragma once

#include "engine/animation/HumanPose.h"
#include "engine/core/Asset.h"
#include "engine/math/Curve.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HumanPoser;

/// A named moment of a clip or a state, reported by `Animator::eventReached`.
struct AnimationEvent {
    float at = 0; ///< normalised time, 0..1
    std::string name;
};

/// An animator parameter that a clip drives while it plays, over its normalised time.
struct ClipCurve {
    int parameter = 0; ///< The parameter's name hash, as `AnimationId` gives it.
    Curve curve;
};

/// How far the root travels over a stretch of animation, seen from where it stood and faced at the start.
struct RootMotion {
    Vec3 travel{};  ///< in human scales
    float turn = 0; ///< degrees about up

    void mirror();
    void blendTowards(const RootMotion& other, float weight);
    /// This motion, and then `next` from where it ends.
    RootMotion then(const RootMotion& next) const;
};

/// One sample of a clip: the pose against the root, and the root against the start of the clip.
struct ClipFrame {
    HumanPose pose;
    RootMotion root;
};

struct ClipSettings {
    std::string name;
    float length = 1; ///< seconds
    bool looping = false;
    float framesPerSecond = 30;
    std::vector<AnimationEvent> events{};
    std::vector<ClipCurve> curves{};
};

/// Humanoid motion as evenly spaced poses, so it plays on any body.
class AnimationClip : public Resource {
public:
    /// The first frame is at time 0 and the last at the clip's end, also when it loops.
    AnimationClip(ClipSettings settings, std::vector<ClipFrame> frames);

    /// Records a model. For each frame the model is reset to `HumanPose::atEase` with its root at the origin, then
    /// `poseAt(normalised time)` poses its bones, and moves its root and turns it about up if the clip has root motion.
    static Asset<AnimationClip> bake(ClipSettings settings, const HumanPoser& model,
                                     const std::function<void(float)>& poseAt);

    /// A clip that holds one pose.
    static Asset<AnimationClip> still(std::string name, const HumanPose& pose);

    float length() const { return m_length; }
    bool looping() const { return m_looping; }
    const std::vector<AnimationEvent>& events() const { return m_events; }
    const std::vector<ClipCurve>& curves() const { return m_curves; }
    /// The same motion and events under another name, driving these parameters as it plays.
    static Asset<AnimationClip> withCurves(const AnimationClip& clip, std::string name, std::vector<ClipCurve> curves);
    const std::vector<ClipFrame>& frames() const { return m_frames; }

    /// Mean velocity of the root, in human scales a second.
    Vec3 averageVelocity() const;

    /// `time` is normalised; it wraps when the clip loops and is clamped when not.
    void sample(float time, HumanPose& pose) const;

    /// Root motion between two unwrapped normalised times.
    RootMotion rootMotion(float from, float to) const;

private:
    struct Position {
        std::size_t frame;
        float fraction;
    };

    Position locate(float phase) const;
    RootMotion rootWithinCycle(float from, float to) const;

    float m_length;
    bool m_looping;
    std::vector<AnimationEvent> m_events;
    std::vector<ClipCurve> m_curves;
    std::vector<ClipFrame> m_frames;
};

} // namespace engine
