/*
 * Plays one layer as a current state and, during a cross-fade, a next one. `advance` takes at most
 * one transition, moves time on and reports motion and events; `apply` then samples the result
 * without changing it. Once a fade begins the incoming state leads: transitions, curves and root
 * motion follow it. `finishFade` makes it the current state.
 */
#include "engine/animation/LayerPlayer.h"

#include <algorithm>

namespace engine {

// The layer is kept by pointer and must outlive the player. It needs at least one state, as the
// first is where play starts.
LayerPlayer::LayerPlayer(const AnimatorLayer& layer, const AnimatorInputs& inputs)
    : m_layer(&layer), m_weight(layer.weight), m_current(layer.states.front(), 0, inputs) {}

void LayerPlayer::play(int state, float fade, float normalizedTime, const AnimatorInputs& inputs) {
    if (m_next) {
        Output shown;
        // The mix on show has to be sampled before `finishFade` discards its parts, and stored
        // afterwards because `finishFade` also clears `m_frozen`.
        sample(inputs, shown);
        finishFade();
        m_frozen = shown;
    }
    m_next.emplace(m_layer->states[state], normalizedTime, inputs);
    m_fadeSeconds = fade;
    m_fadeElapsed = 0;
    // Ending the fade here also keeps `sample` from dividing by a zero length.
    if (fade <= 0) finishFade();
}

void LayerPlayer::finishFade() {
    if (m_next) m_current = *m_next;
    m_next.reset();
    m_frozen.reset();
}

const AnimatorTransition* LayerPlayer::dueTransition(const AnimatorInputs& inputs) const {
    const StatePlayer& from = leading();
    const auto isDue = [&](const AnimatorTransition& transition) {
        return (!transition.after || from.time() >= *transition.after) &&
               std::ranges::all_of(transition.when, [&](const AnimatorCondition& test) { return inputs.holds(test); });
    };
    // These take precedence over the state's own. Skipping the leading state keeps a condition
    // that stays true from restarting it every frame.
    for (const AnimatorTransition& transition : m_layer->fromAnyState)
        if (&m_layer->states[transition.target] != &from.state() && isDue(transition)) return &transition;
    for (const AnimatorTransition& transition : from.state().transitions)
        if (isDue(transition)) return &transition;
    return nullptr;
}

bool LayerPlayer::takeTransition(AnimatorInputs& inputs) {
    const AnimatorTransition* transition = dueTransition(inputs);
    if (!transition) return false;
    // Triggers are used up by the transition taken, so one trigger cannot drive a second hop in
    // `settle`.
    for (const AnimatorCondition& condition : transition->when) inputs.clearIfTrigger(condition.parameter);
    play(transition->target, transition->fade, 0, inputs);
    return true;
}

void LayerPlayer::settle(AnimatorInputs& inputs) {
    // Bounded, because transitions may form a ring.
    for (std::size_t hops = 0; hops < m_layer->states.size() && takeTransition(inputs); ++hops) finishFade();
    // Also ends a fade that was already running when no transition was due.
    finishFade();
}

void LayerPlayer::advance(float seconds, AnimatorInputs& inputs, RootMotion& root, StatePlayer::EventList& events) {
    takeTransition(inputs);
    RootMotion motion;
    if (!m_frozen) {
        // A state that is fading out keeps moving, but what it would report no longer matters.
        const std::size_t reported = events.size();
        motion = m_current.advance(seconds, inputs, events);
        if (m_next) events.resize(reported);
    }
    if (m_next) {
        motion = m_next->advance(seconds, inputs, events);
        m_fadeElapsed += seconds;
        if (m_fadeElapsed >= m_fadeSeconds) finishFade();
    }
    if (!leading().isEmpty() && m_layer->mask.has(HumanBone::Hips)) root.blendTowards(motion, m_weight);
    if (m_weight > 0) leading().driveCurves(inputs);
}

void LayerPlayer::sample(const AnimatorInputs& inputs, Output& output) const {
    if (m_frozen) {
        output = *m_frozen;
    } else if (!m_current.isEmpty()) {
        m_current.sample(inputs, output.pose);
        output.cover = 1;
    }
    if (!m_next) return;

    const float progress = m_fadeElapsed / m_fadeSeconds;
    output.cover *= 1 - progress;
    if (m_next->isEmpty()) return;
    HumanPose incoming;
    m_next->sample(inputs, incoming);
    // At progress 0.25 between two filled states, cover is 0.75 + 0.25 = 1 and the incoming pose
    // gets a quarter. From an empty state cover is 0.25 and the incoming pose gets 0.25 / 0.25,
    // all of it, so it fades in over the layers below.
    output.cover += progress;
    if (output.cover > 0) output.pose.blendTowards(incoming, progress / output.cover);
}

void LayerPlayer::apply(const AnimatorInputs& inputs, HumanPose& pose) const {
    if (m_weight <= 0 || (!m_next && m_current.isEmpty())) return;
    Output output;
    sample(inputs, output);
    pose.blendTowards(output.pose, output.cover * m_weight, m_layer->mask);
}

} // namespace engine
