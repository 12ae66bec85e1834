#pragma once

#include "engine/animation/AnimatorGraph.h"

namespace engine {

/// What one animator feeds to its shared graph: parameter values and stand-ins for clips.
class AnimatorInputs {
public:
    AnimatorInputs() = default;
    explicit AnimatorInputs(Asset<AnimatorGraph> graph);

    const Asset<AnimatorGraph>& graph() const { return m_graph; }

    /// An unknown parameter reads as `fallback`, and writing it does nothing.
    float value(AnimationId parameter, float fallback = 0) const;
    void setValue(AnimationId parameter, float value);
    void resetValues();

    bool holds(const AnimatorCondition& condition) const;
    void clearIfTrigger(AnimationId parameter);

    /// False when the graph has no clip of that name.
    bool replaceClip(std::string_view name, const Asset<AnimationClip>& replacement);
    void restoreClips() { m_replacements.clear(); }
    const AnimationClip& clipFor(const BlendPoint& point) const;

private:
    struct Replacement {
        Asset<AnimationClip> original;
        Asset<AnimationClip> played;
    };

    int find(AnimationId parameter) const { return m_graph ? m_graph->findParameter(parameter) : -1; }

    Asset<AnimatorGraph> m_graph;
    std::vector<float> m_values;
    std::vector<Replacement> m_replacements;
};

} // namespace engine
