/*
 * Seats a character on an animal, steers it for him and sets him down again. The trigger choice
 * from the base class supplies the mount, and willStart activates the mount's own ability before
 * his. From then on a stage and its start time drive everything: updateActive advances the stages,
 * while wantedPose gives the place that the rotation and position updates pull him to. A normal
 * stop is only a request that begins the dismount; the ability ends once that has run its time.
 */
#include "framework/onfoot/abilities/RideAbility.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RideableAbility.h"
#include "framework/onfoot/abilities/RunAbility.h"

namespace onfoot {

RideAbility::RideAbility() {
    startMode = StartMode::OnPress;
    stopMode = StopMode::OnPress;
    button = "Action";
}

bool RideAbility::concerns(SceneObject& trigger) const {
    return trigger.getInParent<RideableAbility>() != nullptr;
}

bool RideAbility::isValidObject(SceneObject& trigger) {
    // Relies on concerns having accepted the trigger, as the result is not tested for null. An
    // active one already has a rider.
    return !trigger.getInParent<RideableAbility>()->isActive();
}

void RideAbility::objectChosen(SceneObject& trigger) {
    m_mount = trigger.getInParent<RideableAbility>();
}

std::vector<Ref<ApproachPoint>> RideAbility::approachPoints() {
    return m_mount ? m_mount->getAllInChildren<ApproachPoint>() : std::vector<Ref<ApproachPoint>>();
}

bool RideAbility::willStart() {
    // The saddle is checked first, so that an animal without one is not activated.
    return m_mount && m_mount->saddle && m_mount->tryStart();
}

void RideAbility::setStage(RideStage stage) {
    m_stage = stage;
    m_stageSince = Time::now();
}

void RideAbility::standBeside(const Pose& ground) {
    // Kept in the animal's space, so the spot moves and turns with it. An x of -0.8 is its left
    // and gives side 0.
    m_groundPose = m_mount->transform()->pose().inverse() * ground;
    m_side = m_groundPose.position.x > 0 ? 1 : 0;
}

void RideAbility::started() {
    ReachAbility::started();
    setStage(RideStage::Mounting);
    standBeside(transform()->pose());
    motor().setCollidersEnabled(false);
    motor().setCarrier(m_mount->transform());
}

void RideAbility::updateActive() {
    if (!m_mount || !m_mount->isActive()) return forceStop();
    if (m_stage == RideStage::Seated) return m_mount->guide(motor().stickDirection(), motor().isActive<RunAbility>());
    if (Time::now() - m_stageSince < kClimbSeconds) return;
    if (m_stage == RideStage::Mounting)
        setStage(RideStage::Seated);
    else
        forceStop();
}

Pose RideAbility::wantedPose() const {
    const Pose saddle = m_mount->saddle->pose();
    if (m_stage == RideStage::Seated) return saddle;
    const float elapsed = math::clamp01((Time::now() - m_stageSince) / kClimbSeconds);
    // Dismounting runs the same path backwards: 0.3 seconds in, climbed is 0.75.
    const float climbed = m_stage == RideStage::Mounting ? elapsed : 1 - elapsed;
    // He rises beside the animal before he swings across it.
    const float risen = math::smooth01(math::inverseLerp(0.15f, 0.65f, climbed));
    // The two ranges overlap. At 0.4 climbed he is halfway through the rise and only starts to
    // move across.
    const float across = math::smooth01(math::inverseLerp(0.4f, 0.9f, climbed));
    const Pose ground = m_mount->transform()->pose() * m_groundPose;
    return {
        lerp(ground.position, saddle.position, across).withY(math::lerp(ground.position.y, saddle.position.y, risen)),
        slerp(ground.rotation, saddle.rotation, across)};
}

void RideAbility::updateRotation() {
    if (m_mount) motor().desiredTurn = motor().rotation().inverse() * wantedPose().rotation;
}

void RideAbility::updatePosition() {
    if (m_mount) motor().desiredMovement = wantedPose().position - motor().position();
}

Ref<ApproachPoint> RideAbility::clearPoint() {
    const CapsuleMover& mover = m_mount->motor().mover;
    const Vec3 chest = m_mount->saddle->position();
    for (const Ref<ApproachPoint>& point : approachPoints()) {
        const Vec3 way = (point->targetPosition() - chest).flat();
        // Swept level from saddle height with the rider's own radius; the first point with a free
        // way wins.
        if (!mover.sweep(Probe::sphere(chest, motor().mover.radius), way.normalized(), way.length())) return point;
    }
    return nullptr;
}

void RideAbility::stopRequested() {
    const Ref<ApproachPoint> point = m_stage == RideStage::Seated && m_mount ? clearPoint() : nullptr;
    // With every way blocked, or during a climb, the request is dropped and he stays on.
    if (!point) return;
    standBeside({point->targetPosition(), point->targetRotation()});
    // The stick is passed on only while seated, so the last guidance would otherwise keep the
    // animal walking.
    m_mount->guide({}, false);
    setStage(RideStage::Dismounting);
}

void RideAbility::stopped() {
    setStage(RideStage::Afoot);
    motor().setCarrier(nullptr);
    motor().setCollidersEnabled(true);
    // Without the animal there is no ground pose to work out, so he stays where he is.
    if (!m_mount) return;
    // If the ride is cut short while seated, this is still the side he mounted from, carried along
    // with the animal.
    const Pose ground = m_mount->transform()->pose() * m_groundPose;
    motor().place(ground.position, ground.rotation, {.snap = false, .stopAbilities = false});
    m_mount->forceStop();
}

} // namespace onfoot
