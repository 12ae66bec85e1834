/*
 * Stores humanoid motion as evenly spaced frames and answers for any normalised time by blending
 * two neighbours. `bake` records the frames from a posed model, `locate` turns a phase into a
 * frame and a fraction, and both pose sampling and root motion build on it. Root motion is
 * accumulated from the clip's start and then re-expressed relative to the start of the stretch
 * asked for.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/HumanPoser.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

Quat aboutUp(float degrees) {
    return Quat::angleAxis(degrees, {0, 1, 0});
}

// The result lies within half a turn either way: 0 faces +z and 90 faces +x.
float headingOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3{0, 0, 1};
    return std::atan2(forward.x, forward.z) * math::kRadToDeg;
}

} // namespace

void RootMotion::mirror() {
    travel.x = -travel.x;
    turn = -turn;
}

void RootMotion::blendTowards(const RootMotion& other, float weight) {
    travel += (other.travel - travel) * weight;
    turn += (other.turn - turn) * weight;
}

RootMotion RootMotion::then(const RootMotion& next) const {
    // The next travel is measured from the heading reached here, so it is turned first. One unit
    // forward with a 90 degree turn, then one more unit forward, ends at x 1, z 1.
    return {travel + aboutUp(turn) * next.travel, turn + next.turn};
}

AnimationClip::AnimationClip(ClipSettings settings, std::vector<ClipFrame> frames)
    : m_length(settings.length), m_looping(settings.looping), m_events(std::move(settings.events)),
      m_curves(std::move(settings.curves)), m_frames(std::move(frames)) {
    // Two frames are the least that `locate` can blend between. The negated comparison also
    // refuses a NaN length.
    if (m_frames.size() < 2 || !(m_length > 0))
        throw std::invalid_argument("The clip '" + settings.name + "' needs two frames and a positive length");
    setName(std::move(settings.name));
}

Asset<AnimationClip> AnimationClip::withCurves(const AnimationClip& clip, std::string name,
                                               std::vector<ClipCurve> curves) {
    ClipSettings settings{.name = std::move(name),
                          .length = clip.m_length,
                          .looping = clip.m_looping,
                          .events = clip.m_events,
                          .curves = std::move(curves)};
    return makeAsset<AnimationClip>(std::move(settings), clip.m_frames);
}

Asset<AnimationClip> AnimationClip::bake(ClipSettings settings, const HumanPoser& model,
                                         const std::function<void(float)>& poseAt) {
    // Half a second at 30 frames a second gives 15 steps and 16 frames, since both ends are
    // stored. A very short clip still gets one step.
    const int steps = std::max(1, static_cast<int>(std::lround(settings.length * settings.framesPerSecond)));
    std::vector<ClipFrame> frames(steps + 1);
    Transform& root = model.root();
    float heading = 0;
    for (int step = 0; step <= steps; ++step) {
        root.setLocalPose({}, Quat::identity());
        model.write(HumanPose::atEase());
        poseAt(static_cast<float>(step) / static_cast<float>(steps));
        model.read(frames[step].pose);
        // After 170, a reading of -170 adds 20 and stores 190. This holds only while the model
        // turns less than half a turn between frames.
        heading += math::deltaAngle(heading, headingOf(root.localRotation())); // keeps counting past a half turn
        frames[step].root = {root.localPosition() / model.skeleton()->humanScale(), heading};
    }
    root.setLocalPose({}, Quat::identity());
    return makeAsset<AnimationClip>(std::move(settings), std::move(frames));
}

Asset<AnimationClip> AnimationClip::still(std::string name, const HumanPose& pose) {
    return makeAsset<AnimationClip>(ClipSettings{.name = std::move(name), .looping = true},
                                    std::vector(2, ClipFrame{pose, {}}));
}

Vec3 AnimationClip::averageVelocity() const {
    return rootWithinCycle(0, 1).travel / m_length;
}

AnimationClip::Position AnimationClip::locate(float phase) const {
    const float place = std::clamp(phase, 0.0f, 1.0f) * static_cast<float>(m_frames.size() - 1);
    // The last pair is used for the very end: with 31 frames, phase 1 gives frame 29 and fraction
    // 1, so the following frame always exists.
    const std::size_t frame = std::min(static_cast<std::size_t>(place), m_frames.size() - 2);
    return {frame, place - static_cast<float>(frame)};
}

void AnimationClip::sample(float time, HumanPose& pose) const {
    const auto [frame, fraction] = locate(m_looping ? time - std::floor(time) : time);
    pose = m_frames[frame].pose;
    pose.blendTowards(m_frames[frame + 1].pose, fraction);
}

RootMotion AnimationClip::rootWithinCycle(float from, float to) const {
    const auto rootAt = [this](float phase) {
        const auto [frame, fraction] = locate(phase);
        RootMotion root = m_frames[frame].root;
        root.blendTowards(m_frames[frame + 1].root, fraction);
        return root;
    };
    const RootMotion start = rootAt(from);
    const RootMotion end = rootAt(to);
    // Undoing the starting turn expresses the travel as seen from the heading at `from`.
    return {aboutUp(-start.turn) * (end.travel - start.travel), end.turn - start.turn};
}

RootMotion AnimationClip::rootMotion(float from, float to) const {
    if (!m_looping) return rootWithinCycle(from, to);
    // Counts the loop boundaries crossed, negative when time runs backwards. From 0.75 to 2.25 it
    // is 2: the loop adds 0.75 to 1 and 0 to 1, and the return adds 0 to 0.25. From 1.25 to 0.75
    // it is -1: 0.25 to 0, then 1 to 0.75.
    const int cycles = static_cast<int>(std::floor(to) - std::floor(from));
    const float cycleEnd = cycles > 0 ? 1.0f : 0.0f;
    RootMotion total;
    float phase = from - std::floor(from);
    for (int cycle = 0; cycle < std::abs(cycles); ++cycle) {
        total = total.then(rootWithinCycle(phase, cycleEnd));
        phase = 1 - cycleEnd;
    }
    return total.then(rootWithinCycle(phase, to - std::floor(to)));
}

} // namespace engine
