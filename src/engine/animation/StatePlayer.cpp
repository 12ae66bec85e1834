/*
 * Runs one animator state on a clock that counts passes rather than seconds, so clips of different
 * lengths stay in phase. advance() weighs the clips against the current inputs, moves the clock
 * and gathers events and root travel. sample() and driveCurves() then read the time and weights
 * that the last weighing left behind. Clips whose weight is exactly 0 are skipped, and the others
 * are normalised as they are blended, since the weights need not add up to 1.
 */
#include "engine/animation/StatePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kNegligibleWeight = 1e-4f;

/// A point's weight falls from 1 where it stands to 0 at each other point, and the steepest fall counts. Along a line
/// this is plain interpolation between neighbours.
float influence(const BlendPoint& point, const std::vector<BlendPoint>& all, const Vec2& at) {
    float weight = 1;
    for (const BlendPoint& other : all) {
        const Vec2 towards = other.at - point.at;
        const float distanceSquared = dot(towards, towards);
        // With points at 0 and 2 and the blend at 0.5, the first gets 1 - 0.5 * 2 / 4 = 0.75 and
        // the second 0.25. The distance test passes over the point itself and any other at the
        // same place, which would divide by zero.
        if (distanceSquared > 0) weight = std::min(weight, 1 - dot(at - point.at, towards) / distanceSquared);
    }
    // Beyond a neighbour the weight is negative. Cutting it to exactly 0 is what lets the blending
    // loops test for `== 0`.
    return weight < kNegligibleWeight ? 0 : weight;
}

/// Events in [from, to), so that one at time 0 is reported as the state starts.
void collect(const std::vector<AnimationEvent>& candidates, float from, float to, bool looping,
             StatePlayer::EventList& events) {
    for (const AnimationEvent& event : candidates) {
        // For a looping state this is the first occurrence at or after `from`: an event at 0.25
        // seen from 1.5 gives 0.25 + ceil(1.25) = 2.25. An event is therefore added at most once
        // per call, however many passes the step covers.
        const float next = looping ? event.at + std::ceil(from - event.at) : event.at;
        if (next >= from && next < to) events.push_back(&event);
    }
}

} // namespace

StatePlayer::StatePlayer(const AnimatorState& state, float normalizedTime, const AnimatorInputs& inputs)
    : m_state(&state), m_time(normalizedTime) {
    // Weighing here makes info() and sample() usable before the first advance().
    weigh(inputs);
}

void StatePlayer::weigh(const AnimatorInputs& inputs) {
    const std::vector<BlendPoint>& points = m_state->clips;
    const Vec2 at{inputs.value(m_state->blendX), inputs.value(m_state->blendY)};
    float total = 0;
    float seconds = 0;
    m_heaviest = 0;
    for (int index = 0; index < std::ssize(points); ++index) {
        const float weight = m_weights[index] = influence(points[index], points, at);
        total += weight;
        seconds += weight * inputs.clipFor(points[index]).length() / points[index].speed;
        // On a tie the earlier clip stays the heaviest.
        if (weight > m_weights[m_heaviest]) m_heaviest = index;
    }
    // A pass lasts the weighted mean of the clips' lengths: clips of 1 s and 2 s at weight 0.5
    // each give 1 / 1.5 passes per second. The point nearest the blend position keeps at least
    // half its weight, so `total` is 0 only in an empty state, which runs at one pass per second.
    m_passesPerSecond = m_state->speed * inputs.value(m_state->speedParameter, 1) * (total > 0 ? total / seconds : 1);
}

StateInfo StatePlayer::info(const AnimatorInputs& inputs) const {
    const AnimationClip* clip = isEmpty() ? nullptr : &inputs.clipFor(m_state->clips[m_heaviest]);
    // The absolute value keeps the length positive when the state plays backwards.
    return {m_state->nameHash, m_state->pathHash, m_time, 1 / std::abs(m_passesPerSecond), clip};
}

RootMotion StatePlayer::advance(float seconds, const AnimatorInputs& inputs, EventList& events) {
    // The weights come first because the speed of the clock depends on them.
    weigh(inputs);
    const float from = m_time;
    m_time += seconds * m_passesPerSecond;
    const AnimationClip* clip = info(inputs).clip;
    const bool looping = clip && clip->looping();
    // Only the heaviest clip reports its events, so two blended walks do not both report a
    // footstep. Whether that clip loops also decides whether the state's own events repeat; in an
    // empty state they do not.
    if (clip) collect(clip->events(), from, m_time, looping, events);
    collect(m_state->events, from, m_time, looping, events);
    return rootMotion(from, inputs);
}

RootMotion StatePlayer::rootMotion(float from, const AnimatorInputs& inputs) const {
    RootMotion blended;
    float total = 0;
    for (int index = 0; index < std::ssize(m_state->clips); ++index) {
        if (m_weights[index] == 0) continue;
        const BlendPoint& point = m_state->clips[index];
        RootMotion motion = inputs.clipFor(point).rootMotion(from, m_time);
        if (point.mirrored) motion.mirror();
        total += m_weights[index];
        // A running mean: weights 0.5, 0.3 and 0.2 blend in with shares 1, 0.375 and 0.2, which
        // leaves each clip its own weight in the result.
        blended.blendTowards(motion, m_weights[index] / total);
    }
    return blended;
}

void StatePlayer::driveCurves(AnimatorInputs& inputs) const {
    // Few clips drive parameters, and each only a few: a fixed table does without allocating.
    constexpr int kMostDriven = 8;
    std::array<int, kMostDriven> driven{};
    std::array<float, kMostDriven> sums{}, weights{};
    int count = 0;
    for (int index = 0; index < std::ssize(m_state->clips); ++index) {
        if (m_weights[index] == 0) continue;
        const AnimationClip& clip = inputs.clipFor(m_state->clips[index]);
        // At time 2.3 a looping clip is read at 0.3, while any other holds its last value.
        const float phase = clip.looping() ? m_time - std::floor(m_time) : std::clamp(m_time, 0.f, 1.f);
        for (const ClipCurve& curve : clip.curves()) {
            int slot = 0;
            while (slot < count && driven[slot] != curve.parameter) ++slot;
            if (slot == count) {
                // Once the table is full a new parameter is dropped, but curves for those already
                // in it still count.
                if (count == kMostDriven) continue;
                driven[count++] = curve.parameter;
            }
            sums[slot] += m_weights[index] * curve.curve.evaluate(phase);
            // Summed per parameter, so a clip without such a curve does not pull the value towards
            // 0: if only a clip of weight 0.75 drives it, to 2, the result is 1.5 / 0.75 = 2.
            weights[slot] += m_weights[index];
        }
    }
    for (int slot = 0; slot < count; ++slot)
        if (weights[slot] > 0) inputs.setValue(driven[slot], sums[slot] / weights[slot]);
}

void StatePlayer::sample(const AnimatorInputs& inputs, HumanPose& pose) const {
    HumanPose other;
    float total = 0;
    for (int index = 0; index < std::ssize(m_state->clips); ++index) {
        if (m_weights[index] == 0) continue;
        const BlendPoint& point = m_state->clips[index];
        // Must be read before `total` grows. The first clip is sampled straight into `pose`, and
        // later ones go through `other` to be blended in.
        const bool isFirst = total == 0;
        HumanPose& sampled = isFirst ? pose : other;
        inputs.clipFor(point).sample(m_time, sampled);
        if (point.mirrored) sampled.mirror();
        total += m_weights[index];
        if (!isFirst) pose.blendTowards(other, m_weights[index] / total);
    }
}

} // namespace engine
