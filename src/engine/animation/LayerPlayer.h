#pragma once

#include "engine/animation/StatePlayer.h"

namespace engine {

/// Runs one layer of an animator's graph: its current state and the cross-fade to the next.
class LayerPlayer {
public:
    LayerPlayer(const AnimatorLayer& layer, const AnimatorInputs& inputs);

    float weight() const { return m_weight; }
    void setWeight(float weight) { m_weight = weight; }

    const StatePlayer& current() const { return m_current; }
    /// Null outside a cross-fade.
    const StatePlayer* next() const { return m_next ? &*m_next : nullptr; }

    /// Starts a state; a fade of 0 cuts to it.
    void play(int state, float fade, float normalizedTime, const AnimatorInputs& inputs);

    /// Takes a transition if one is due, moves time on, and blends this layer's root motion into `root`.
    void advance(float seconds, AnimatorInputs& inputs, RootMotion& root, StatePlayer::EventList& events);

    /// Takes every transition that is due and skips their fades.
    void settle(AnimatorInputs& inputs);

    /// Blends this layer's pose over `pose`.
    void apply(const AnimatorInputs& inputs, HumanPose& pose) const;

private:
    /// A pose, and how much of the layers below it hides (0 in an empty state).
    struct Output {
        HumanPose pose;
        float cover = 0;
    };

    const StatePlayer& leading() const { return m_next ? *m_next : m_current; }
    const AnimatorTransition* dueTransition(const AnimatorInputs& inputs) const;
    bool takeTransition(AnimatorInputs& inputs);
    void finishFade();
    void sample(const AnimatorInputs& inputs, Output& output) const;

    const AnimatorLayer* m_layer;
    float m_weight;
    StatePlayer m_current;
    std::optional<StatePlayer> m_next;
    float m_fadeSeconds = 0;
    float m_fadeElapsed = 0;
    /// Stands in for the current state when a fade was cut short by another, so that nothing jumps.
    std::optional<Output> m_frozen;
};

} // namespace engine
