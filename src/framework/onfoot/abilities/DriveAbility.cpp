/*
 * Takes a character through one drive, from Entering through Driving and Exiting to Exited.
 * Animation events move it on, with a timeout behind them, and stopRequested begins the normal
 * exit. The source must be chosen before the start, since started uses it directly. While he
 * drives, the seat's pose is turned into the motor's desired turn and movement each frame. Both
 * finishExit and stopped lead to release, which undoes what started set up.
 */
#include "framework/onfoot/abilities/DriveAbility.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

/// An entry or exit whose animation never reports back ends by itself after this.
constexpr float kLongestTransition = 5;
constexpr float kSettleSeconds = 0.15f;

} // namespace

DriveAbility::DriveAbility() {
    startMode = StartMode::OnPress;
    stopMode = StopMode::OnPress;
    button = "Action";
}

AbilityAnimation DriveAbility::animation() const {
    return {ability_index::kDrive, m_source ? m_source->AnimatorID() : 0, int(m_state)};
}

float DriveAbility::animationBlend() const {
    return motor().moveInput().x;
}

bool DriveAbility::concerns(SceneObject& trigger) const {
    return trigger.getInParent<DriveSource>() != nullptr;
}

void DriveAbility::objectChosen(SceneObject& trigger) {
    // Ignored during a drive, so that passing another vehicle's trigger cannot swap the source.
    if (!isActive()) m_source = trigger.getInParent<DriveSource>();
}

bool DriveAbility::canStart() {
    return ReachAbility::canStart() && m_source && findClearPoint();
}

std::vector<Ref<ApproachPoint>> DriveAbility::approachPoints() {
    return m_source ? m_source->vehicle()->getAllInChildren<ApproachPoint>() : std::vector<Ref<ApproachPoint>>();
}

Ref<ApproachPoint> DriveAbility::findClearPoint() {
    return m_source ? m_source->vehicle()->getInChildren<ApproachPoint>() : nullptr;
}

void DriveAbility::setState(DriveState state) {
    m_state = state;
    m_stateSince = Time::now();
}

void DriveAbility::setAttached(bool attached) {
    // An unchanged value does nothing, which lets release detach again after detachRider.
    if (std::exchange(m_attached, attached) == attached) return;
    const Ref<Transform> vehicle = attached ? m_source->vehicle() : nullptr;
    // Off before joining the vehicle and on after leaving it, so that they never count as part of its body.
    if (attached) motor().setCollidersEnabled(false);
    motor().setCarrier(vehicle);
    motor().setPlatform(vehicle);
    if (attached) return;
    motor().setCollidersEnabled(true);
    motor().setUp(Vec3::up());
    motor().setGravityDirection(Vec3::down());
}

void DriveAbility::started() {
    ReachAbility::started();
    setState(DriveState::Entering);
    m_passedThrough = m_source->Colliders();
    // Colliders he already ignored are left off the list, so that release does not switch their
    // collisions back on.
    std::erase_if(m_passedThrough, [this](const Ref<Collider>& collider) { return motor().ignores(collider); });
    for (const Ref<Collider>& collider : m_passedThrough) motor().setIgnored(collider);
    m_source->EnterVehicle(this);
    // The source may end the drive inside EnterVehicle; attaching after that would tie him to the
    // vehicle with no drive left to release him.
    if (isActive()) setAttached(true);
}

void DriveAbility::updateActive() {
    if (!m_source) return forceStop();
    // Only entering and exiting are timed; while Driving, neither branch below applies.
    if (Time::now() - m_stateSince < kLongestTransition) return;
    if (m_state == DriveState::Entering)
        finishEntry();
    else if (m_state == DriveState::Exiting)
        finishExit();
}

// An exit ends on kAlighted while he is attached, but on kStoodUp once he has been thrown off. A
// name that does not fit the state is ignored.
void DriveAbility::animationEvent(const std::string& name) {
    if (!m_source) return;
    if (m_state == DriveState::Entering && name == moment::kSeated)
        finishEntry();
    else if (m_state == DriveState::Exiting && name == (m_attached ? moment::kAlighted : moment::kStoodUp))
        finishExit();
}

void DriveAbility::finishEntry() {
    setState(DriveState::Driving);
    motor().rootMotionMoves = motor().rootMotionTurns = true;
    m_source->EnteredVehicle(this);
    if (const Ref<Transform> seat = m_source->DriverLocation())
        m_seatError = seat->pose().inverse() * transform()->pose();
}

std::optional<Pose> DriveAbility::seatedPose() const {
    const Ref<Transform> seat = m_state == DriveState::Driving && m_source ? m_source->DriverLocation() : nullptr;
    if (!seat) return std::nullopt;
    // As settled goes from 0 to 1, the offset shrinks from the full m_seatError to none.
    const float settled = math::smooth01((Time::now() - m_stateSince) / kSettleSeconds);
    return seat->pose() * Pose{m_seatError.position * (1 - settled), slerp(m_seatError.rotation, Quat(), settled)};
}

void DriveAbility::updateRotation() {
    if (const std::optional<Pose> seated = seatedPose())
        motor().desiredTurn = motor().rotation().inverse() * seated->rotation;
}

void DriveAbility::updatePosition() {
    // Given as a difference because the motor adds it to his position. Outside Driving there is no
    // seated pose, and the planned movement stands.
    if (const std::optional<Pose> seated = seatedPose())
        motor().desiredMovement = seated->position - motor().position();
}

void DriveAbility::stopRequested() {
    if (m_state != DriveState::Driving || !m_source || !findClearPoint()) return;
    setState(DriveState::Exiting);
    m_source->ExitVehicle(this);
    motor().refreshAnimator();
}

void DriveAbility::detachRider() {
    if (!isActive() || !m_attached) return;
    // This also restarts the clock, so the timeout counts from the throw. Once detached, control()
    // falls from Scripted to Rooted and the motor applies collisions and gravity again.
    setState(DriveState::Exiting);
    setAttached(false);
}

void DriveAbility::finishExit() {
    // Released first: the state is then Exited, so stopped does not release a second time.
    release();
    forceStop();
}

void DriveAbility::release() {
    setState(DriveState::Exited);
    setAttached(false);
    motor().rootMotionMoves = motor().rootMotionTurns = true;
    for (const Ref<Collider>& collider : std::exchange(m_passedThrough, {})) motor().setIgnored(collider, false);
    if (m_source) m_source->ExitedVehicle(this);
}

void DriveAbility::stopped() {
    // Reached with another state when the drive is cut short, and the clean-up is then done here.
    if (m_state != DriveState::Exited) release();
}

} // namespace onfoot
