#pragma once

#include "engine/animation/AnimatorInputs.h"

namespace engine {

/// What a layer is playing.
struct StateInfo {
    int nameHash = 0;
    int pathHash = 0;
    /// 1 at the end of the first pass; it keeps counting whether or not the state loops.
    float normalizedTime = 0;
    /// Seconds for one pass at the present speed.
    float length = 0;
    /// The clip that weighs most; null in an empty state.
    const AnimationClip* clip = nullptr;

    bool is(AnimationId state) const { return state.hash == nameHash || state.hash == pathHash; }
};

/// The clock and the blend weights of one running state.
class StatePlayer {
public:
    using EventList = std::vector<const AnimationEvent*>;

    StatePlayer() = default;
    StatePlayer(const AnimatorState& state, float normalizedTime, const AnimatorInputs& inputs);

    const AnimatorState& state() const { return *m_state; }
    bool isEmpty() const { return m_state->clips.empty(); }
    float time() const { return m_time; }
    StateInfo info(const AnimatorInputs& inputs) const;

    /// Adds the events passed on the way to `events`, and returns the root's travel.
    RootMotion advance(float seconds, const AnimatorInputs& inputs, EventList& events);

    /// Not for an empty state.
    void sample(const AnimatorInputs& inputs, HumanPose& pose) const;
    /// Writes the parameters that its clips' curves drive, blended by the clips' weights.
    void driveCurves(AnimatorInputs& inputs) const;

private:
    void weigh(const AnimatorInputs& inputs);
    RootMotion rootMotion(float from, const AnimatorInputs& inputs) const;

    const AnimatorState* m_state = nullptr;
    float m_time = 0;
    float m_passesPerSecond = 1;
    int m_heaviest = 0;
    std::array<float, AnimatorState::kMaxClips> m_weights{};
};

} // namespace engine
