/*
 * Turns layered state machines described by name into ones that can be run by number, and throws
 * when the description does not fit together. The constructor hashes the parameter names, then
 * links each layer: states get their hashes first, and transitions are then resolved against them.
 * The look-ups at the end serve callers such as AnimatorInputs, which keeps its values by the same
 * parameter indices.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// The first match wins, so of two entries with the same name only the earlier can be reached.
template <class Range, class Predicate> int indexWhere(const Range& range, Predicate matches) {
    const auto found = std::ranges::find_if(range, matches);
    return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

} // namespace

// Within a layer, a bare name shared by states of two groups finds the earlier one; the path tells
// them apart.
int AnimatorLayer::findState(AnimationId wanted) const {
    return indexWhere(states, [&](const AnimatorState& state) {
        return state.nameHash == wanted.hash || state.pathHash == wanted.hash;
    });
}

AnimatorGraph::AnimatorGraph(std::string name, std::vector<AnimatorParameter> parameters,
                             std::vector<AnimatorLayer> layers)
    : m_parameters(std::move(parameters)), m_layers(std::move(layers)) {
    // Set before anything is checked, because require() puts the name in its message.
    setName(std::move(name));
    // Runs parallel to m_parameters, so an index found in the hashes is also the parameter's
    // index.
    for (const AnimatorParameter& parameter : m_parameters) m_parameterHashes.push_back(animationHash(parameter.name));
    for (AnimatorLayer& layer : m_layers) link(layer);
}

void AnimatorGraph::require(bool condition, const std::string& fault) const {
    if (!condition) throw std::invalid_argument("Animator graph '" + name() + "': " + fault);
}

void AnimatorGraph::link(AnimatorLayer& layer) const {
    require(!layer.states.empty(), "the layer '" + layer.name + "' has no state");
    for (AnimatorState& state : layer.states) {
        state.nameHash = animationHash(state.name);
        // State "Run" of group "Move" in layer "Base" hashes as "Base.Move.Run", and without a
        // group as "Base.Run".
        state.pathHash = animationHash(layer.name + "." + (state.group.empty() ? "" : state.group + ".") + state.name);
        require(std::ssize(state.clips) <= AnimatorState::kMaxClips, "'" + state.name + "' blends too many clips");
        // AnimatorInputs::clipFor dereferences the clip unchecked, so an empty one has to be
        // stopped here.
        for (const BlendPoint& point : state.clips)
            require(point.clip && point.speed > 0, "'" + state.name + "' has a missing or stopped clip");
        // A hash of 0 means that no parameter is used. No name can be mistaken for it, since
        // animationHash never returns 0.
        for (const AnimationId parameter : {state.blendX, state.blendY, state.speedParameter})
            require(parameter.hash == 0 || findParameter(parameter) >= 0,
                    "'" + state.name + "' reads an unknown parameter");
    }
    // Needs the hashes of all the layer's states, as a transition may lead to a state further down
    // the list.
    for (AnimatorTransition& transition : layer.fromAnyState) link(transition, layer);
    for (AnimatorState& state : layer.states)
        for (AnimatorTransition& transition : state.transitions) link(transition, layer);
}

void AnimatorGraph::link(AnimatorTransition& transition, const AnimatorLayer& layer) const {
    transition.target = layer.findState(transition.to);
    require(transition.target >= 0, "a transition leads to the unknown state '" + transition.to + "'");
    for (const AnimatorCondition& condition : transition.when)
        require(findParameter(condition.parameter) >= 0,
                "a transition to '" + transition.to + "' tests an unknown parameter");
}

int AnimatorGraph::findParameter(AnimationId parameter) const {
    return indexWhere(m_parameterHashes, [&](int hash) { return hash == parameter.hash; });
}

int AnimatorGraph::findLayer(std::string_view wanted) const {
    return indexWhere(m_layers, [&](const AnimatorLayer& layer) { return layer.name == wanted; });
}

std::vector<Asset<AnimationClip>> AnimatorGraph::clips() const {
    std::vector<Asset<AnimationClip>> found;
    for (const AnimatorLayer& layer : m_layers)
        for (const AnimatorState& state : layer.states)
            for (const BlendPoint& point : state.clips)
                if (std::ranges::find(found, point.clip) == found.end()) found.push_back(point.clip);
    return found;
}

} // namespace engine
