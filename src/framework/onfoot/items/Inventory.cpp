/*
 * Keeps one stack for each item type and lets the equipped item be swung as a weapon. `use` opens
 * a timed swing and fires the animation; the blow waits for the motor's animation event, which
 * counts only while that swing lasts. Equipping changes state alone, and `onUpdate` then brings
 * the model in the hand into line with it.
 */
#include "framework/onfoot/items/Inventory.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/DamageTarget.h"

namespace onfoot {
namespace {

constexpr float kBlowHeight = 0.9f;
constexpr float kBlowPush = 2;

} // namespace

void Inventory::onStart() {
    for (const ItemStack& stack : loadout) addItem(stack.type, stack.amount);
    get<CharacterMotor>()->animationEvent.add(this, &Inventory::animationEvent);
}

int Inventory::amountOf(const Asset<ItemType>& type) const {
    const auto stack = std::ranges::find(m_items, type, &ItemStack::type);
    return stack == m_items.end() ? 0 : stack->amount;
}

void Inventory::addItem(const Asset<ItemType>& type, int amount) {
    // Refusing null types and amounts below 1 keeps each stack added here real, so `amountOf`
    // returning 0 means that he has none.
    if (!type || amount <= 0) return;
    const auto stack = std::ranges::find(m_items, type, &ItemStack::type);
    if (stack == m_items.end())
        m_items.push_back({type, amount});
    else
        stack->amount += amount;
}

void Inventory::removeItem(const Asset<ItemType>& type, int amount) {
    const auto stack = std::ranges::find(m_items, type, &ItemStack::type);
    if (stack == m_items.end() || amount <= 0) return;
    // Taking more than he has takes all: 2 less 5 gives -3, and the stack goes.
    stack->amount -= amount;
    if (stack->amount > 0) return;
    if (type == m_equipped) unequip();
    m_items.erase(stack);
}

void Inventory::removeAllItems() {
    unequip();
    m_items.clear();
}

bool Inventory::equip(const Asset<ItemType>& type) {
    if (amountOf(type) == 0) return false;
    // Equipping the item already in hand keeps its model and a swing in progress.
    if (type != m_equipped) unequip();
    m_equipped = type;
    return true;
}

void Inventory::unequip() {
    m_equipped = nullptr;
    // Ends the swing, so a strike event that arrives later does nothing.
    m_swingEndsAt = 0;
    destroy(std::exchange(m_shown, nullptr));
}

void Inventory::onUpdate() {
    if (!m_equipped) return;
    const Ref<CharacterMotor> motor = get<CharacterMotor>();
    const Ref<Transform> hand = motor->animator() ? motor->animator()->bone(HumanBone::RightHand) : nullptr;
    if (!hand) return;
    if (!m_shown) {
        const Ref<SceneObject> model = Resources::loadTemplate(m_equipped->model);
        // Without a model the item stays invisible but can still be used, as `use` does not look
        // at `m_shown`.
        if (!model) return;
        m_shown = clone(model);
    }
    // The hand changes with the character's model.
    if (m_shown->transform()->parent() != hand) {
        m_shown->transform()->setParent(hand, Keep::Local);
        // The grip is given in T pose axes, so the bone's own T pose rotation has to be taken out
        // of it.
        const Quat toBone = motor->animator()->skeleton()->tPoseRotation(HumanBone::RightHand).inverse();
        m_shown->transform()->setLocalPose(toBone * m_equipped->grip.position, toBone * m_equipped->grip.rotation);
    }
    m_shown->setActive(!motor->carrier());
}

bool Inventory::use() {
    const Ref<CharacterMotor> motor = get<CharacterMotor>();
    if (!m_equipped || isSwinging() || !motor->isSteeredByPlayer()) return false;
    m_swingEndsAt = Time::now() + m_equipped->swingSeconds;
    if (motor->animator()) motor->animator()->fire(parameter::kSwing);
    itemUsed.raise(m_equipped);
    return true;
}

void Inventory::animationEvent(const std::string& name) {
    if (name == moment::kStrike && m_equipped && isSwinging()) strike();
}

void Inventory::strike() {
    const Pose body = transform()->pose();
    const Vec3 chest = body.transformPoint(Vec3::up() * kBlowHeight);
    const float radius = m_equipped->reach / 2;
    std::array<Ref<Collider>, 16> touched;
    // The sphere's near side touches the chest and its far side is at full reach: a reach of 1.3
    // gives a radius of 0.65, centred 0.65 ahead.
    const int count = Physics::overlap(Probe::sphere(chest + body.rotation.forward() * radius, radius), touched,
                                       Layers::kAll, Triggers::Ignore);

    Ref<DamageTarget> nearest;
    Vec3 where;
    for (const Ref<Collider>& collider : std::span(touched).first(count)) {
        const Ref<DamageTarget> target = collider->getInParent<DamageTarget>();
        if (!target || collider->transform()->isChildOf(transform())) continue;
        // Nearness is measured to the collider's surface, so a large target is not judged by its
        // distant centre.
        const Vec3 point = collider->closestPoint(chest);
        if (nearest && distance(point, chest) >= distance(where, chest)) continue;
        nearest = target;
        where = point;
    }
    if (nearest) nearest->takeDamage({m_equipped->damage, where, body.rotation.forward() * kBlowPush, object()});
}

} // namespace onfoot
