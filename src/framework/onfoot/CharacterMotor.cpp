/*
 * Keeps a character's state and the list of abilities that act on it. Each update lets the enabled
 * abilities think in order of priority, writes the result to the animator and marks a move as due;
 * late update makes that move if the animation phase has not. Abilities register themselves
 * through `addAbility`, and the other methods change placement, carrier, collisions and animator
 * between those steps. Loops over the abilities go by index, because an ability may add others
 * while it runs.
 */
#include "framework/onfoot/CharacterMotor.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/onfoot/Health.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterInput.h"

namespace onfoot {
namespace {

/// A character placed this close above the ground counts as standing on it.
constexpr float kPlacedOnGround = 0.15f;

/// Sits on a carrier, and lets its passenger off before it is switched off or destroyed with him inside.
struct PassengerRescue : Behaviour {
    Ref<CharacterMotor> passenger;

    void onDisable() {
        // He may have got off or changed vehicles since, and then this carrier has no say over
        // him.
        if (!passenger || passenger->carrier() != transform()) return;
        // Comes first, so that the abilities' `stopped` hooks still find him on his carrier.
        passenger->stopAllAbilities();
        passenger->setCarrier(nullptr);
    }
};

} // namespace

void CharacterMotor::onCreate() {
    mover.owner = transform();
    getAll(m_colliders);
    // Triggers are left out, so `setCollidersEnabled` never switches them.
    std::erase_if(m_colliders, [](const Ref<Collider>& collider) { return collider->isTrigger(); });
}

void CharacterMotor::onUpdate() {
    // While time stands still nobody thinks and no move falls due.
    if (Time::delta() <= 0) return;
    // Destroyed abilities are dropped only here, before the loop, so that no index shifts under a
    // running one.
    std::erase_if(m_abilities, [](const Ref<Ability>& each) { return !each; });
    for (std::size_t index = 0; index < m_abilities.size(); ++index)
        if (Ability* each = m_abilities[index]; each && each->enabled()) each->think();
    refreshAnimator();
    m_moveIsDue = true;
}

void CharacterMotor::onLateUpdate() {
    // Only a character with no running animator still has its move to make.
    move({}, {});
}

void CharacterMotor::place(Vec3 position, Quat rotation, Placement options) {
    // Comes before the pose is set, so that anything a `stopped` hook does to it is overwritten.
    if (options.stopAbilities) stopAllAbilities();
    transform()->setPose(position, rotation);
    m_walkVelocity = m_velocity = {};
    m_fallSpeed = m_airTime = 0;
    // A platform he merely stood on is left behind; one given to `setPlatform` holds.
    if (!m_platformWasSet) m_platform = nullptr;
    rememberPlatform();
    // Under scripted control `m_grounded` is left as it was.
    if (strongestControl() != Control::Scripted) {
        const std::optional<Ground> ground = mover.findGround(position, kPlacedOnGround);
        m_grounded = ground && ground->walkable;
    }
    if (!options.snap) return;
    refreshAnimator();
    if (m_animator) m_animator->settle();
    if (camera && camera->enabled()) camera->snap();
}

bool CharacterMotor::isDead() const {
    const Ref<Health> health = get<Health>();
    return health && health->isDead();
}

void CharacterMotor::launch(float speed) {
    leaveGround();
    // Fall speed counts downwards, so a launch at 5 is stored as -5.
    m_fallSpeed = -speed;
}

void CharacterMotor::setHeight(float height) {
    mover.height = height;
    if (const Ref<CapsuleCollider> capsule = get<CapsuleCollider>()) {
        capsule->setHeight(height);
        // Half the height up, so that the capsule's bottom stays at the feet.
        capsule->setCenter(Vec3::up() * (height / 2));
    }
}

void CharacterMotor::setPlatform(Ref<Transform> platform) {
    m_platform = platform;
    m_platformWasSet = platform != nullptr;
    rememberPlatform();
}

void CharacterMotor::setCarrier(Ref<Transform> carrier) {
    if (carrier == m_carrier) return;
    // His own parent is noted only when he had no carrier. Going straight from one vehicle to
    // another, or from a destroyed one whose id remains, must not record a vehicle as his parent.
    if (m_carrier.id() == 0) m_ownParent = transform()->parent();
    m_carrier = carrier;
    if (carrier) carrier->getOrAdd<PassengerRescue>()->passenger = this;
    // When his own parent is gone, its scene is being unloaded, and he goes with it.
    const bool orphaned = !carrier && m_ownParent.id() != 0 && !m_ownParent;
    if (orphaned)
        destroy(object());
    else
        transform()->setParent(carrier ? carrier : m_ownParent);
}

void CharacterMotor::setCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : m_colliders)
        if (collider) collider->setEnabled(enabled);
}

bool CharacterMotor::ignores(const Ref<Collider>& collider) const {
    return std::ranges::find(mover.ignored, collider) != mover.ignored.end();
}

void CharacterMotor::setIgnored(const Ref<Collider>& collider, bool ignored) {
    // Removing the collider first means that ignoring it twice still leaves one entry. Destroyed
    // ones are cleared on the way.
    std::erase_if(mover.ignored, [&](const Ref<Collider>& each) { return !each || each == collider; });
    if (ignored && collider) mover.ignored.push_back(collider);
}

Ref<CharacterInput> CharacterMotor::listenedInput() const {
    return m_takesGameplayInput && input && input->isActiveAndEnabled() ? input : nullptr;
}

void CharacterMotor::addAbility(Ability& ability) {
    if (std::ranges::find(m_abilities, Ref<Ability>(&ability)) != m_abilities.end()) return;
    // Goes in before the first ability with a higher number, so equals keep the order they came
    // in: adding a 5 to 2, 5, 8 puts it after the first 5.
    const auto later = std::ranges::find_if(
        m_abilities, [&](const Ref<Ability>& each) { return each && each->priority() > ability.priority(); });
    m_abilities.insert(later, &ability);
}

Ref<Ability> CharacterMotor::animatedAbility() const {
    // The list is in order of priority, so the first match is the foremost.
    for (const Ref<Ability>& each : m_abilities)
        if (each && each->isActive() && each->animation().index != ability_index::kNone) return each;
    return nullptr;
}

void CharacterMotor::stopAllAbilities() {
    forActiveAbilities([](Ability& each) { each.forceStop(); });
}

void CharacterMotor::setAnimator(Ref<Animator> animator) {
    m_animator = animator;
    // Forgetting what the old model showed makes the refresh fire the change trigger on the new
    // one when an ability is being shown.
    m_shownAnimation = {};
    refreshAnimator();
}

void CharacterMotor::refreshAnimator() {
    if (!m_animator) return;
    Animator& model = *m_animator;
    const Vec3 local = rotation().inverse() * m_velocity;
    const float speed = local.flat().length();
    const float legs = model.isHumanoid() ? model.skeleton()->humanScale() : 1;
    model.setFloat(parameter::kSpeed, speed);
    // One who turns to face his travel is never shown stepping sideways in mid-turn.
    const Vec2 way = facesView() && speed > kShortestVector ? local.xz() / speed : Vec2::up();
    // With a walking speed of 2.2, going 1.1 gives length 1 and going 4.4 gives length 2.
    const Vec2 gait = way * math::max(speed / walkSpeed, 1);
    model.setFloat(parameter::kGaitX, gait.x);
    model.setFloat(parameter::kGaitY, gait.y);
    model.setFloat(parameter::kStride, speed / legs);

    const Ref<Ability> shown = animatedAbility();
    const AbilityAnimation animation = shown ? shown->animation() : AbilityAnimation();
    model.setInt(parameter::kAbilityIndex, animation.index);
    model.setInt(parameter::kAbilityValue, animation.value);
    model.setInt(parameter::kAbilityStage, animation.stage);
    model.setFloat(parameter::kAbilityBlend, shown ? shown->animationBlend() : 0);
    // The blend is not compared, so it can vary every frame without firing the trigger.
    if (std::exchange(m_shownAnimation, animation) != animation) model.fire(parameter::kAbilityChanged);
}

void CharacterMotor::relayAnimationEvent(const std::string& name) {
    // Active abilities hear of it before outside listeners do.
    forActiveAbilities([&](Ability& each) { each.animationEvent(name); });
    animationEvent.raise(name);
}

} // namespace onfoot
