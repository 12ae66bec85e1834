#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/math/Vec.h"

#include <optional>

namespace engine {

/// The number by which states and parameters are known at run time; never 0.
constexpr int animationHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char letter : name) hash = (hash ^ static_cast<std::uint8_t>(letter)) * 16777619u;
    return hash == 0 ? 1 : static_cast<int>(hash);
}

/// A state's or a parameter's name, given as text or as its hash.
struct AnimationId {
    constexpr AnimationId(int nameHash) : hash(nameHash) {}
    constexpr AnimationId(std::string_view name) : hash(animationHash(name)) {}
    constexpr AnimationId(const char* name) : hash(animationHash(name)) {}
    AnimationId(const std::string& name) : hash(animationHash(name)) {}

    int hash;
};

enum class ParameterKind { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float initial = 0;
};

/// A test on a parameter. Bools and triggers are 1 when set; a trigger is cleared by the transition that it starts.
struct AnimatorCondition {
    enum class Test { Equal, NotEqual, Less, Greater };

    AnimationId parameter;
    Test test = Test::Equal;
    float value = 1;
};

struct AnimatorTransition {
    std::string to;
    /// All must hold.
    std::vector<AnimatorCondition> when{};
    /// Seconds of cross-fade. The incoming state's root motion counts in full from its first frame.
    float fade = 0.15f;
    /// The normalised time that the state being left must have reached.
    std::optional<float> after{};
    /// Index of `to` in its layer, filled in by the graph.
    int target = -1;
};

/// One clip of a state, and its place among the others.
struct BlendPoint {
    Asset<AnimationClip> clip;
    Vec2 at{};
    float speed = 1;
    bool mirrored = false;
};

struct AnimatorState {
    static constexpr int kMaxClips = 16;

    std::string name;
    /// One clip plays by itself. Several form a blend tree: they run in step, weighted by how near each lies to the
    /// point (`blendX`, `blendY`). With none the layers below show through.
    std::vector<BlendPoint> clips{};
    AnimationId blendX = 0;
    AnimationId blendY = 0;
    float speed = 1;
    /// A parameter that multiplies `speed`.
    AnimationId speedParameter = 0;
    /// Reported like the events of its clips.
    std::vector<AnimationEvent> events{};
    /// Tried in order, after the layer's `fromAnyState`.
    std::vector<AnimatorTransition> transitions{};
    /// Only a part of the state's path: "Layer.Group.Name".
    std::string group{};
    /// Filled in by the graph.
    int nameHash = 0;
    int pathHash = 0;
};

/// A state machine whose pose replaces that of the layers before it, on the bones of its mask.
struct AnimatorLayer {
    std::string name;
    /// The first is where the layer starts.
    std::vector<AnimatorState> states{};
    /// Tried in every state but their own target.
    std::vector<AnimatorTransition> fromAnyState{};
    BodyMask mask = BodyMask::all();
    float weight = 1;

    /// By name or path; -1 when absent.
    int findState(AnimationId state) const;
};

/// The layered state machines that an `Animator` runs. Shared, and fixed once made.
class AnimatorGraph : public Resource {
public:
    /// Throws when a transition or a state names something that does not exist.
    AnimatorGraph(std::string name, std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers);

    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorLayer>& layers() const { return m_layers; }

    /// -1 when absent.
    int findParameter(AnimationId parameter) const;
    int findLayer(std::string_view name) const;

    /// Every clip that a state plays, once each.
    std::vector<Asset<AnimationClip>> clips() const;

private:
    void link(AnimatorLayer& layer) const;
    void link(AnimatorTransition& transition, const AnimatorLayer& layer) const;
    void require(bool condition, const std::string& fault) const;

    std::vector<AnimatorParameter> m_parameters;
    std::vector<int> m_parameterHashes;
    std::vector<AnimatorLayer> m_layers;
};

} // namespace engine
