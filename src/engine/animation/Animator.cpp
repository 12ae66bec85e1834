/*
 * Runs the enabled animators once a frame. Each one first advances its layers and mixers, which
 * add to one root motion and one list of passed events; then the motion is delivered, the events
 * are raised and the bones are written. Hooks and listeners run in the middle of this and may
 * change the animator, so the steps after them check again what they use. Parameters and replaced
 * clips live in the inputs that all layers share.
 */
#include "engine/animation/Animator.h"

#include "engine/Core.h"
#include "engine/animation/constraints/ConstraintRig.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// Hooks may enable and disable animators in mid-pass, so a disabled one only leaves a gap until the next pass.
Static<std::vector<Ref<Animator>>> s_running;

} // namespace

void Animator::install() {
    Loop::add(Phase::Animation, &Animator::animateAll);
}

void Animator::animateAll() {
    // Gaps are removed only here, before the walk, so that indices stay put during it. The walk
    // goes by index because a hook that enables an animator may make the vector reallocate; the
    // newcomer then runs in this same pass.
    std::erase_if(*s_running, [](const Ref<Animator>& animator) { return !animator; });
    for (std::size_t index = 0; index < s_running.size(); ++index)
        if (Animator* animator = s_running[index]) guarded("an animator", [animator] { animator->animate(); });
}

void Animator::onEnable() {
    s_running.push_back(this);
}

void Animator::onDisable() {
    for (Ref<Animator>& animator : s_running)
        if (animator == this) animator = nullptr;
    if (m_keepsState) return;
    // The values are reset first because the new layers are built from the inputs.
    m_inputs.resetValues();
    restartLayers();
}

void Animator::setSkeleton(Asset<HumanSkeleton> skeleton) {
    m_body = skeleton ? HumanPoser(std::move(skeleton), *transform()) : HumanPoser();
}

float Animator::humanScale() const {
    return m_body ? skeleton()->humanScale() : 1;
}

Ref<Transform> Animator::bone(HumanBone wanted) const {
    return m_body ? &m_body.bone(wanted) : nullptr;
}

void Animator::setGraph(Asset<AnimatorGraph> graph) {
    // Passed events are bare pointers, so they are dropped before the graph that may own them is
    // let go.
    m_passedEvents.clear();
    m_inputs = AnimatorInputs(std::move(graph));
    restartLayers();
}

void Animator::restartLayers() {
    m_layers.clear();
    if (!graph()) return;
    for (const AnimatorLayer& layer : graph()->layers()) m_layers.emplace_back(layer, m_inputs);
}

bool Animator::replaceClip(std::string_view name, const Asset<AnimationClip>& replacement) {
    return m_inputs.replaceClip(name, replacement);
}

bool Animator::hasParameter(AnimationId parameter, ParameterKind kind) const {
    const int index = graph() ? graph()->findParameter(parameter) : -1;
    return index >= 0 && graph()->parameters()[index].kind == kind;
}

int Animator::findLayer(std::string_view name) const {
    return graph() ? graph()->findLayer(name) : -1;
}

bool Animator::hasState(int layer, AnimationId state) const {
    // The range test comes first, so a bad layer index gives false where `currentState` would
    // throw.
    return layer >= 0 && layer < layerCount() && graph()->layers()[layer].findState(state) >= 0;
}

StateInfo Animator::currentState(int layer) const {
    return m_layers.at(layer).current().info(m_inputs);
}

StateInfo Animator::nextState(int layer) const {
    const StatePlayer* next = m_layers.at(layer).next();
    return next ? next->info(m_inputs) : StateInfo();
}

void Animator::play(AnimationId state, int layer, float fade, float normalizedTime) {
    // This also refuses a layer out of range, which the unchecked indexing below depends on.
    if (!hasState(layer, state))
        throw std::invalid_argument(fmt::format("The animator of '{}' has no such state on layer {}", name(), layer));
    m_layers[layer].play(graph()->layers()[layer].findState(state), fade, normalizedTime, m_inputs);
}

void Animator::settle() {
    for (LayerPlayer& layer : m_layers) layer.settle(m_inputs);
}

std::shared_ptr<ClipMixer> Animator::addMixer(int trackCount) {
    auto mixer = std::make_shared<ClipMixer>(trackCount);
    // Only a weak pointer is kept: the caller's pointer decides how long the mixer plays, and the
    // order of adding is the order of playing.
    m_mixers.push_back(mixer);
    return mixer;
}

bool Animator::isSeen() {
    // Inactive renderers are gathered too, so that one switched on later still counts.
    if (m_renderers.empty()) getAllInChildren(m_renderers, Inactive::Include);
    return std::ranges::any_of(m_renderers,
                               [](const Ref<Renderer>& renderer) { return renderer && renderer->isVisible(); });
}

void Animator::animate() {
    const bool culled = m_culling != AnimatorCulling::Nothing && !isSeen();
    // Full culling stops time itself. Culling the pose alone still moves the object and raises
    // events, and only the bones are left as they were.
    if (culled && m_culling == AnimatorCulling::Everything) return;
    advance((m_unscaledTime ? Time::unscaledDelta() : Time::delta()) * m_speed);
    if (!culled) writePose();
}

void Animator::evaluate(float seconds) {
    // Culling, speed and the choice of clock are bypassed here: the seconds count as given.
    advance(seconds);
    writePose();
}

void Animator::advance(float seconds) {
    RootMotion motion;
    for (LayerPlayer& layer : m_layers) layer.advance(seconds, m_inputs, motion, m_passedEvents);
    // Expired mixers go first, because the next line uses each lock without testing it.
    std::erase_if(m_mixers, [](const std::weak_ptr<ClipMixer>& mixer) { return mixer.expired(); });
    for (const std::weak_ptr<ClipMixer>& mixer : m_mixers) mixer.lock()->advance(seconds, motion);
    deliverRootMotion(motion);
    raiseEvents();
}

void Animator::deliverRootMotion(const RootMotion& motion) {
    Transform& root = *transform();
    // Both values are stored before the hook is called, so that the hook can read them. A hook
    // takes precedence over `m_movesRoot`.
    m_rootTravel = root.transformVector(motion.travel * humanScale());
    m_rootTurn = Quat::angleAxis(motion.turn, Vec3::up());
    if (object()->hasHook(hookBit(Hook::AnimatorMove)))
        object()->send(Hook::AnimatorMove);
    else if (m_movesRoot)
        root.setPose(root.position() + m_rootTravel, root.rotation() * m_rootTurn);
}

void Animator::raiseEvents() {
    // A listener may evaluate this animator or replace its graph, so each event is taken off the list first.
    const Asset<AnimatorGraph> owner = graph();
    // A nested evaluation drains this same list and a new graph clears it, so emptiness is tested
    // anew each time. `owner` keeps the old graph alive while an event's name is in use.
    while (!m_passedEvents.empty()) {
        const AnimationEvent* event = m_passedEvents.front();
        m_passedEvents.erase(m_passedEvents.begin());
        eventReached.raise(event->name);
    }
}

void Animator::writePose() {
    if (!m_body) return;
    // Starting from the rest pose each time keeps the result independent of the last frame's
    // bones.
    HumanPose pose = m_restPose;
    for (const LayerPlayer& layer : m_layers) layer.apply(m_inputs, pose);
    for (const std::weak_ptr<ClipMixer>& kept : m_mixers)
        if (const auto mixer = kept.lock()) mixer->apply(pose);
    m_body.write(pose);

    if (object()->hasHook(hookBit(Hook::AnimatorIk))) {
        const int baseLayer = 0;
        // The goals are solved against bones that already hold the animated pose, so this follows
        // the write.
        m_ik.begin(m_body);
        object()->send(Hook::AnimatorIk, &baseLayer);
        m_ik.solve(m_body);
    }
    // Constraints come last, so they act on the solved limbs.
    if (const Ref<ConstraintRig> rig = get<ConstraintRig>(); rig && rig->enabled()) rig->apply();
}

} // namespace engine
