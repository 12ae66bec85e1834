#pragma once

#include "engine/animation/ClipMixer.h"
#include "engine/animation/IkPass.h"
#include "engine/animation/LayerPlayer.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Renderer;

/// What an animator leaves out while none of its renderers is seen.
enum class AnimatorCulling { Nothing, Pose, Everything };

/// Animates the humanoid whose root it sits on. In the animation phase of every frame, between update and late update:
///
/// 1. its graph and mixers move on;
/// 2. root motion goes to the `onAnimatorMove()` hooks on its object, or else moves the object; events are raised;
/// 3. every bone is rewritten, so poses added in late update never pile up;
/// 4. the `onAnimatorIk(int)` hooks on its object set goals in `ik()`, which are then solved;
/// 5. the `ConstraintRig` on its object is applied.
///
/// With neither graph nor mixer it shows its rest pose.
class Animator : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    /// A clip or a state passed one of its events.
    Event<const std::string&> eventReached;

    /// Adds the animators to the frame.
    static void install();

    // The body

    /// Binds the bones that `HumanSkeleton::createBones` made under this object.
    void setSkeleton(Asset<HumanSkeleton> skeleton);
    const Asset<HumanSkeleton>& skeleton() const { return m_body.skeleton(); }
    bool isHumanoid() const { return static_cast<bool>(m_body); }
    /// 1 when not a humanoid.
    float humanScale() const;
    /// Null when not a humanoid.
    Ref<Transform> bone(HumanBone bone) const;
    /// Reads and writes this model's pose.
    const HumanPoser& poser() const { return m_body; }
    void setRestPose(const HumanPose& pose) { m_restPose = pose; }

    // The graph

    const Asset<AnimatorGraph>& graph() const { return m_inputs.graph(); }
    /// Also resets the parameters and drops replaced clips.
    void setGraph(Asset<AnimatorGraph> graph);
    /// Plays `replacement` wherever the graph has a clip called `name`; false when it has none.
    bool replaceClip(std::string_view name, const Asset<AnimationClip>& replacement);
    void restoreClips() { m_inputs.restoreClips(); }

    bool hasParameter(AnimationId parameter, ParameterKind kind) const;
    /// Any kind of parameter, as a number; 0 when unknown.
    float parameter(AnimationId parameter) const { return m_inputs.value(parameter); }
    void setFloat(AnimationId parameter, float value) { m_inputs.setValue(parameter, value); }
    void setInt(AnimationId parameter, int value) { m_inputs.setValue(parameter, static_cast<float>(value)); }
    void setBool(AnimationId parameter, bool value) { m_inputs.setValue(parameter, value ? 1.0f : 0.0f); }
    void fire(AnimationId trigger) { setBool(trigger, true); }

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    /// -1 when absent.
    int findLayer(std::string_view name) const;
    float layerWeight(int layer) const { return m_layers.at(layer).weight(); }
    void setLayerWeight(int layer, float weight) { m_layers.at(layer).setWeight(weight); }

    bool hasState(int layer, AnimationId state) const;
    StateInfo currentState(int layer) const;
    bool inTransition(int layer) const { return m_layers.at(layer).next() != nullptr; }
    /// The state being faded to; all zero outside a transition.
    StateInfo nextState(int layer) const;
    /// Goes to a state, fading for `fade` seconds. Throws when the layer has no such state.
    void play(AnimationId state, int layer = 0, float fade = 0, float normalizedTime = 0);
    /// Jumps to the states that the parameters lead to, with no fade.
    void settle();

    // Mixers

    /// A mixer plays over the graph, and over earlier mixers, for as long as the returned pointer is kept.
    [[nodiscard]] std::shared_ptr<ClipMixer> addMixer(int trackCount);

    // Running

    /// Runs all five steps now; `evaluate(0)` only shows the present state.
    void evaluate(float seconds);

    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    /// Whether it moves on while the game's time is slowed or stopped, as a screen's model does under a pause.
    bool usesUnscaledTime() const { return m_unscaledTime; }
    void setUsesUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    AnimatorCulling culling() const { return m_culling; }
    void setCulling(AnimatorCulling culling) { m_culling = culling; }
    /// When off, the graph restarts each time the animator is disabled.
    bool keepsStateWhenDisabled() const { return m_keepsState; }
    void setKeepsStateWhenDisabled(bool keeps) { m_keepsState = keeps; }

    /// Whether root motion moves this object when no hook takes it. Off at first.
    bool movesRoot() const { return m_movesRoot; }
    void setMovesRoot(bool moves) { m_movesRoot = moves; }
    /// Root motion of the latest step: metres in world space, and a turn about the model's own up.
    const Vec3& rootTravel() const { return m_rootTravel; }
    const Quat& rootTurn() const { return m_rootTurn; }

    /// This frame's goals, for `onAnimatorIk` hooks. The bones already hold the animated pose.
    IkPass& ik() { return m_ik; }

    void onEnable();
    void onDisable();

private:
    static void animateAll();

    void animate();
    bool isSeen();
    void advance(float seconds);
    void deliverRootMotion(const RootMotion& motion);
    void raiseEvents();
    void writePose();
    void restartLayers();

    HumanPoser m_body;
    HumanPose m_restPose = HumanPose::atEase();
    AnimatorInputs m_inputs;
    std::vector<LayerPlayer> m_layers;
    Transient<std::vector<std::weak_ptr<ClipMixer>>> m_mixers;
    StatePlayer::EventList m_passedEvents;
    Transient<std::vector<Ref<Renderer>>> m_renderers;
    IkPass m_ik;
    Vec3 m_rootTravel{};
    Quat m_rootTurn = Quat::identity();
    float m_speed = 1;
    AnimatorCulling m_culling = AnimatorCulling::Nothing;
    bool m_keepsState = false;
    bool m_movesRoot = false;
    bool m_unscaledTime = false;
};

} // namespace engine
