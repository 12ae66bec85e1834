/*
 * Holds the parameter values and clip replacements of one animator, while the graph itself stays
 * untouched. Values sit in the order of the graph's parameters, so an index from the graph's
 * look-up serves both lists. Without a graph the look-up gives -1, so reads fall back and writes
 * are dropped.
 */
#include "engine/animation/AnimatorInputs.h"

namespace engine {

AnimatorInputs::AnimatorInputs(Asset<AnimatorGraph> graph) : m_graph(std::move(graph)) {
    resetValues();
}

void AnimatorInputs::resetValues() {
    m_values.clear();
    if (!m_graph) return;
    for (const AnimatorParameter& parameter : m_graph->parameters()) m_values.push_back(parameter.initial);
}

float AnimatorInputs::value(AnimationId parameter, float fallback) const {
    const int index = find(parameter);
    return index < 0 ? fallback : m_values[index];
}

void AnimatorInputs::setValue(AnimationId parameter, float value) {
    if (const int index = find(parameter); index >= 0) m_values[index] = value;
}

bool AnimatorInputs::holds(const AnimatorCondition& condition) const {
    using enum AnimatorCondition::Test;
    // An unknown parameter counts as 0 here, so a test such as less than 1 would hold.
    const float current = value(condition.parameter);
    switch (condition.test) {
    case Equal: return current == condition.value;
    case NotEqual: return current != condition.value;
    case Less: return current < condition.value;
    case Greater: return current > condition.value;
    }
    return false;
}

void AnimatorInputs::clearIfTrigger(AnimationId parameter) {
    const int index = find(parameter);
    // Other kinds keep their value when a transition has used them.
    if (index >= 0 && m_graph->parameters()[index].kind == ParameterKind::Trigger) m_values[index] = 0;
}

bool AnimatorInputs::replaceClip(std::string_view name, const Asset<AnimationClip>& replacement) {
    if (!m_graph || !replacement) return false;
    bool found = false;
    for (const Asset<AnimationClip>& clip : m_graph->clips()) {
        if (clip->name() != name) continue;
        std::erase_if(m_replacements, [&](const Replacement& earlier) { return earlier.original == clip; });
        m_replacements.push_back({clip, replacement});
        found = true;
    }
    return found;
}

const AnimationClip& AnimatorInputs::clipFor(const BlendPoint& point) const {
    for (const Replacement& replacement : m_replacements)
        if (replacement.original == point.clip) return *replacement.played;
    return *point.clip;
}

} // namespace engine
