/*
 * Rewrites the animator's IK goals on top of the animated pose. The order in `onAnimatorIk`
 * matters: planting moves the foot goals first, and pinning then blends from whatever it finds
 * there, so a pinned foot prevails over a planted one by its weight. Pins remember their latest
 * pose in the model's space, so a limb in the middle of a blend travels with the character.
 * Weights move at limited speeds, which keeps changes from showing as jumps. The two small classes
 * at the end adjust hand weights and hand rotations for grips.
 */
#include "framework/onfoot/model/CharacterIk.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"

namespace onfoot {
namespace {

constexpr float kLookDistance = 100;
constexpr float kLookFadeRate = 3;
/// He stops following a view that swings behind him, between these angles from his front.
constexpr float kLookFadesFrom = 80;
constexpr float kLookGoneAt = 120;
constexpr float kGroundRate = 22;
constexpr float kSoleRadius = 0.04f;
/// At a run the feet are down too briefly to be worth planting.
constexpr float kPlantedUpToSpeed = 3;
constexpr float kUnplantedFromSpeed = 5;

Pose blend(const Pose& from, const Pose& to, float t) {
    return {lerp(from.position, to.position, t), slerp(from.rotation, to.rotation, t)};
}

} // namespace

void CharacterIk::onEnable() {
    m_motor = getInParent<CharacterMotor>();
    m_plantWeight = m_lookWeight = 0;
}

void CharacterIk::setTarget(IkSlot slot, Ref<Transform> target, float seconds) {
    Pin& pin = m_pins[std::size_t(slot)];
    // Asking again for the same target leaves a running blend alone, so this may be repeated each
    // frame. Zero seconds still snaps.
    if (pin.target == target && seconds > 0) return;
    // The new blend starts from the pose last shown, so changing targets halfway causes no jump.
    pin = {.target = target,
           .from = pin.shown,
           .shown = pin.shown,
           .progress = seconds > 0 ? 0.0f : 1.0f,
           .seconds = seconds};
}

Vec3 CharacterIk::defaultLookPosition() const {
    const Ref<Transform> head = get<Animator>()->bone(HumanBone::Head);
    const Quat view = m_motor && m_motor->camera ? m_motor->camera->lookRotation() : transform()->rotation();
    return (head ? head : transform())->position() + view.forward() * kLookDistance;
}

void CharacterIk::onAnimatorIk(int) {
    if (!enabled() || !m_motor) return;
    Animator& animator = *get<Animator>();
    plantFeet(animator);
    look(animator);
    for (const Limb limb : kLimbs) pinLimb(limb, animator.ik().goal(limb));
}

std::optional<Pose> CharacterIk::advancePin(IkSlot slot, const Pose& animated) {
    Pin& pin = m_pins[std::size_t(slot)];
    // Progress is below 1 only if `seconds` was above 0, so this does not divide by zero.
    if (pin.progress < 1) pin.progress = math::min(pin.progress + Time::delta() / pin.seconds, 1);
    // With no target, the pin is finished once its blend is over, or at once if it has no pose to
    // blend from. The animation then has the limb to itself.
    if (!pin.target && (pin.progress >= 1 || !pin.from)) return pin.shown = std::nullopt;
    const Pose model = transform()->pose();
    const Pose wanted = blend(pin.from ? model * *pin.from : animated, pin.target ? pin.target->pose() : animated,
                              math::smooth01(pin.progress));
    pin.shown = model.inverse() * wanted;
    return wanted;
}

void CharacterIk::pinLimb(Limb limb, IkGoal& goal) {
    const int index = indexOf(limb);
    const float handWeight = limb == Limb::LeftHand ? leftHandWeight : rightHandWeight;
    const float fullWeight = isArm(limb) ? handWeight : footWeightOverride >= 0 ? footWeightOverride : 1;
    float& weight = m_pinWeights[index];
    weight = math::moveTowards(weight, fullWeight, (isArm(limb) ? handAdjustSpeed : footAdjustSpeed) * Time::delta());

    const Pose before{goal.position, goal.rotation};
    if (std::optional<Pose> pinned = advancePin(IkSlot(index), before)) {
        if (rotationHook) pinned->rotation = rotationHook(limb, pinned->rotation);
        const Pose wanted = blend(before, *pinned, weight);
        // The weight is already in the blend, so the goal gets full weight. Applying it twice
        // would turn 0.5 into 0.25.
        goal = {wanted.position, wanted.rotation, 1, 1};
    }
    const Pose joint = get<Animator>()->bone(upperBoneOf(limb) + 1)->pose();
    // Hint slots follow the limbs in the same order: `LeftFoot` is 2, and 2 + 4 is `LeftKnee`.
    if (const std::optional<Pose> hint = advancePin(IkSlot(index + kLimbCount), joint)) {
        goal.hint = hint->position;
        goal.hintWeight = weight;
    }
}

void CharacterIk::plantFeet(Animator& animator) {
    const CharacterMotor& motor = *m_motor;
    const bool standing = motor.isGrounded() && motor.collides && !motor.carrier();
    // The limits are given in reverse, so that the weight falls as speed grows: 1 at 3 m/s, 0.5 at
    // 4, 0 at 5.
    const float bySpeed = math::inverseLerp(kUnplantedFromSpeed, kPlantedUpToSpeed, motor.velocity().flat().length());
    const float wanted = !standing ? 0 : footWeightOverride >= 0 ? footWeightOverride : bySpeed;
    m_plantWeight = math::moveTowards(m_plantWeight, wanted, footAdjustSpeed * Time::delta());
    if (m_plantWeight <= 0) return;

    const Vec3 up = motor.up();
    const float reach = motor.mover.stepHeight;
    const float follow = 1 - std::exp(-kGroundRate * Time::delta());
    for (int side = 0; side < 2; ++side) {
        IkGoal& goal = animator.ik().goal(side == 0 ? Limb::LeftFoot : Limb::RightFoot);
        const Vec3 underFoot = motor.position() + projectOnPlane(goal.position - motor.position(), up);
        // The sphere's underside starts `reach` above the character's ground level and goes as far
        // below it. With a reach of 0.3, a hit after 0.2 means ground 0.1 higher, and one after
        // 0.45 means ground 0.15 lower.
        const std::optional<RayHit> hit =
            motor.mover.sweep(Probe::sphere(underFoot + up * (reach + kSoleRadius), kSoleRadius), -up, 2 * reach);
        // On too steep a slope the foot still follows the height but is not tilted.
        const bool level = hit && angle(hit->normal, up) <= motor.mover.steepestSlope;
        m_groundRise[side] = math::lerp(m_groundRise[side], hit ? reach - hit->distance : 0, follow);
        m_groundTilt[side] = slerp(m_groundTilt[side], level ? Quat::fromTo(up, hit->normal) : Quat(), follow);
        goal = {goal.position + up * (m_groundRise[side] * m_plantWeight),
                slerp(Quat(), m_groundTilt[side], m_plantWeight) * goal.rotation, 1, 1};
    }
    // The hips sink so that the lower foot can reach.
    const float sink = std::min({m_groundRise[0], m_groundRise[1], 0.0f}) * m_plantWeight;
    // With rises of -0.1 and 0.05 at full weight the hips drop by 0.1; if both are positive they
    // stay.
    animator.bone(HumanBone::Hips)->translate(up * sink, Space::World);
}

void CharacterIk::look(Animator& animator) {
    const Vec3 target = m_lookPosition.value_or(defaultLookPosition());
    const float aside = angle((target - m_motor->position()).flat(), m_motor->rotation().forward());
    const bool free = m_motor->isSteeredByPlayer();
    // A position that was set is followed at any angle. Otherwise the weight fades, for instance
    // to 0.5 at 100 degrees aside.
    const float wanted = m_lookPosition ? 1 : free ? math::inverseLerp(kLookGoneAt, kLookFadesFrom, aside) : 0;
    m_lookWeight = math::moveTowards(m_lookWeight, wanted, kLookFadeRate * Time::delta());
    animator.ik().look() = {target, m_lookWeight, lookBodyWeight, lookHeadWeight, lookEyesWeight, lookClamp};
}

void HandsHeldFull::hold(CharacterIk& ik) {
    if (!m_saved) {
        m_left = ik.leftHandWeight;
        m_right = ik.rightHandWeight;
        m_speed = ik.handAdjustSpeed;
        m_saved = true;
    }
    if (ik.leftHandWeight < 1) ik.leftHandWeight = 1;
    if (ik.rightHandWeight < 1) ik.rightHandWeight = 1;
    // At a speed near zero `pinLimb` would hardly raise the weight at all.
    if (ik.handAdjustSpeed < 0.01f) ik.handAdjustSpeed = 10;
}

void HandsHeldFull::release(CharacterIk& ik) {
    if (!m_saved) return;
    ik.leftHandWeight = m_left;
    ik.rightHandWeight = m_right;
    ik.handAdjustSpeed = m_speed;
    m_saved = false;
}

Quat CaughtHandTurn::apply(std::size_t hand, Quat root, Quat animated, Quat turn, Quat current, float progress) {
    if (!m_caught[hand]) {
        // Caught once and kept until `reset`, so that later animation does not disturb the grip
        // while the hand still turns with the root.
        m_local[hand] = root.inverse() * animated;
        m_caught[hand] = true;
    }
    const Quat wanted = root * turn * m_local[hand];
    return progress >= 1 ? wanted : slerp(current, wanted, progress);
}

} // namespace onfoot
