/*
 * Drives one wheel's physics collider and the model drawn for it. Other parts add torques and cuts
 * to shared fields; onPhysicsStep then turns them into one motor and one brake torque, finds the
 * ground, sets the grip from it and clears the fields for the next step. Rpm and slip are read
 * through filters, so the limits react to smoothed values. onUpdate poses the model from the
 * collider and the filtered rpm. A disabled collider is the mark of a lost wheel, and the Add and
 * Cut calls then do nothing.
 */
#include "game/car/wheels/Vekt_WheelCollider.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_SkidmarksManager.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/util/CarMath.h"
#include "game/car/util/Vekt_GetBounds.h"

namespace {

// A body of 1500 kg gives a wheel of 60 kg.
constexpr float WHEEL_MASS_DIVIDER = 25;
constexpr float WHEEL_FORCE_APP_POINT_DISTANCE = 0.1f;
constexpr float WHEEL_SUSPENSION_DISTANCE = 0.2f;
constexpr float WHEEL_SPRING_VALUE = 50000;
constexpr float WHEEL_DAMPER_VALUE = 3500;
constexpr float FORWARD_FRICTION_EXTREMUM_SLIP = 0.4f;
constexpr float SIDEWAYS_FRICTION_EXTREMUM_SLIP = 0.35f;
constexpr float MIN_TORQUE_THRESHOLD = 5;
constexpr float SPEED_THRESHOLD_CHECK = 0.01f;
// One turn a minute is 360 degrees in 60 s, so 6 degrees a second.
constexpr float RPM_TO_DEGREES_MULTIPLIER = 6;
constexpr float GEAR_SPEED_TOLERANCE = 1.02f;
// The engine braking that an intensity of 1 stands for, in N·m.
constexpr float LegacyFeedbackTorqueNm = 500;

constexpr float kFullHandbrakeTorque = 1000;
constexpr float kLeastSlipToCut = 0.05f;
/// Rolling backwards faster than this, in km/h, a wheel takes no forward drive.
constexpr float kRunawaySpeed = 50;
// In km/h. Nearer to rest the sign of the speed is unsteady, and engine braking would push the
// wheel to and fro.
constexpr float kLeastEngineBrakingSpeed = 0.5f;

/// The share by which the rpm and slip filters move: 15 % in each 0.02 s.
float filterShare() {
    // The power makes the result independent of the step length: 0.04 s gives 1 - 0.85² = 0.2775,
    // the same as two steps of 0.02 s.
    return 1 - std::pow(0.85f, Time::delta() / 0.02f);
}

/// Keeps the stiffness that the ground gave it, so that no step runs without grip.
FrictionCurve reshaped(const FrictionCurve& old, float extremumSlip, float extremumValue, float asymptoteSlip,
                       float asymptoteValue) {
    return {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, old.stiffness};
}

} // namespace

// Looked up at first use and kept; while none is found, each call looks again.
Ref<WheelCollider> Vekt_WheelCollider::WheelCollider() {
    if (!_wheelCollider) _wheelCollider = get<engine::WheelCollider>();
    return _wheelCollider;
}

// Also fills _wheelCollider, so code that has passed this check may use the field directly.
bool Vekt_WheelCollider::IsAttached() {
    return WheelCollider() && _wheelCollider->enabled();
}

void Vekt_WheelCollider::onCreate() {
    Vekt_Component::onCreate();
    if (!wheelModel) {
        Log::error("Wheel model is not selected for {}. Disabling this wheelcollider.", name());
        setEnabled(false);
        return;
    }
    if (VektSettings()) object()->setLayer(Layers::find(VektSettings()->VektWheelColliderLayer));
    // Read before anything else here changes the collider. A zero spring or damper, or no collider
    // at all, falls back to the constants.
    const Suspension built = WheelCollider() ? _wheelCollider->suspension() : Suspension{0, 0};
    BaseSuspensionSpring = built.spring > 0 ? built.spring : WHEEL_SPRING_VALUE;
    BaseSuspensionDamper = built.damper > 0 ? built.damper : WHEEL_DAMPER_VALUE;
    cachedGroundMaterials = Vekt_GroundMaterials::Instance();
}

void Vekt_WheelCollider::onStart() {
    TakeMassFromBody();
    CreatePivot();
    startRoutine(CreateAudioSource());
}

void Vekt_WheelCollider::Reload() {
    wheelRotation = bumpForce = oldForce = 0;
    motorTorque = brakeTorque = handbrakeInput = engineBrakeTorqueNm = 0;
    cutTractionESP = cutTractionTCS = cutBrakeABS = 0;
    damageSteerBias = 0;
    lastSkidmark = -1;
    // A flat tyre comes out of a reload fully flat, and keeps defRadius because Inflate needs it
    // to restore the radius.
    deflationT = deflated ? 1 : 0;
    if (!deflated) defRadius.reset();
    if (skidAudioSource) {
        skidAudioSource->setVolume(0);
        skidAudioSource->setPitch(1);
    }
}

void Vekt_WheelCollider::onUpdate() {
    if (alignWheels && wheelModel) AlignModel();
}

// The order matters. The wheel speed comes first, as MotorTorque limits by it; GroundMaterial must
// set wheelHit before the grip, marks and sound use it; Frictions reads the motor torque just
// applied. The slip that MotorTorque sees is therefore based on the contact of the step before.
void Vekt_WheelCollider::onPhysicsStep() {
    if (!IsAttached()) return;
    engine::WheelCollider& collider = *_wheelCollider;
    wheelRPM2Speed =
        math::abs(WheelRPM()) > SPEED_THRESHOLD_CHECK ? carMath::rollingSpeed(WheelRPM(), collider.radius()) : 0;
    MotorTorque(collider);
    BrakeTorque(collider);
    GroundMaterial(collider);
    if (const Ground* ground = cachedGroundMaterials ? cachedGroundMaterials->At(groundIndex) : nullptr) {
        // Found once: the body is looked for up the wheel's parents.
        const Ref<RigidBody> body = collider.body();
        const Vec3 velocity = body ? body->velocity() : Vec3::zero();
        Frictions(collider, *ground);
        if (drawSkid) SkidMarks(*ground, velocity);
        if (skidAudioSource) SkidAudio(*ground, velocity);
        // The exchange stores the new load and yields the old one: 3000 N followed by 3400 N gives
        // 400.
        bumpForce = wheelHit.force - std::exchange(oldForce, wheelHit.force);
    }
    Temperature();
    DamageToeError(collider);
    // Cleared last, since Frictions still needs handbrakeInput after BrakeTorque has run.
    handbrakeInput = engineBrakeTorqueNm = 0;
}

// In the air the last value is held, so the drawn wheel keeps turning at the rate it had on the
// ground.
float Vekt_WheelCollider::WheelRPM() {
    if (!WheelCollider()) return 0;
    if (_wheelCollider->isGrounded()) carMath::approach(_filteredRpm, _wheelCollider->rpm(), filterShare());
    return _filteredRpm;
}

// The first read in a frame moves the value and later ones return it unchanged, so callers may ask
// as often as they like. With a step of 0.02 s, a raw slip of 0.4 takes a value of 0 to 0.06.
float Vekt_WheelCollider::SlipFilter::read(float raw) {
    if (std::exchange(lastFrame, Time::frameCount()) != Time::frameCount())
        carMath::approach(value, raw, filterShare());
    return value;
}

// Off the ground the target is 0, so an old slip dies away instead of staying.
float Vekt_WheelCollider::ForwardSlip() {
    return _filteredForwardSlip.read(isGrounded ? wheelHit.forwardSlip : 0);
}

float Vekt_WheelCollider::SidewaysSlip() {
    return _filteredSidewaysSlip.read(isGrounded ? wheelHit.sidewaysSlip : 0);
}

void Vekt_WheelCollider::AddMotorTorque(float torque) {
    if (IsAttached()) motorTorque += torque;
}

void Vekt_WheelCollider::AddBrakeTorque(float torque) {
    if (IsAttached()) brakeTorque += torque;
}

// Counts twice: as brake torque, and as an input that lowers the sideways grip in Frictions. 500
// N·m adds 0.5 to that input.
void Vekt_WheelCollider::AddHandbrakeTorque(float torque) {
    if (!IsAttached()) return;
    brakeTorque += torque;
    handbrakeInput += math::clamp01(torque / kFullHandbrakeTorque);
}

void Vekt_WheelCollider::AddEngineBrakeTorque(float torque) {
    if (IsAttached() && torque > 0) engineBrakeTorqueNm += torque;
}

// Torques add up, but a cut replaces the one before it, so the last caller in a step decides.
void Vekt_WheelCollider::CutTractionESP(float cut) {
    if (IsAttached()) cutTractionESP = cut;
}

void Vekt_WheelCollider::CutTractionTCS(float cut) {
    if (IsAttached()) cutTractionTCS = cut;
}

void Vekt_WheelCollider::CutBrakeABS(float cut) {
    if (IsAttached()) cutBrakeABS = cut;
}

void Vekt_WheelCollider::AddNegativeFeedback(float intensity) {
    AddEngineBrakeTorque(math::clamp01(intensity) * LegacyFeedbackTorqueNm);
}

float Vekt_WheelCollider::negativeFeedbackIntensity() const {
    return math::clamp01(engineBrakeTorqueNm / LegacyFeedbackTorqueNm);
}

// Replaces the torque gathered so far instead of adding to it. There is no upper limit: 1.5 stores
// 750 N·m, though it reads back as 1.
void Vekt_WheelCollider::SetNegativeFeedbackIntensity(float intensity) {
    engineBrakeTorqueNm = math::max(0, intensity * LegacyFeedbackTorqueNm);
}

// Ackermann steering: each wheel is set square to its own circle about a shared turning centre.
// With the default wheelbase and track, 20 degrees gives a centre radius of about 7.01 m, so the
// inner wheel (6.26 m) turns 22.2 degrees and the outer (7.76 m) 18.2.
void Vekt_WheelCollider::ApplySteering(float degrees) {
    if (!IsAttached()) return;
    float angle = 0;
    // Straight ahead has no turning circle, and the tangent of 0 would be a divisor.
    if (degrees != 0) {
        // Negative degrees turn left, so the wheel is the inner one when both sides of the
        // comparison are true or both are false.
        const bool isInner = IsOnTheLeft() == (degrees < 0);
        const float turnRadius =
            wheelbase / math::tanDeg(math::abs(degrees)) + (isInner ? -trackWidth : trackWidth) / 2;
        angle = math::sign(degrees) * math::atan2Deg(wheelbase, turnRadius);
    }
    _wheelCollider->setSteerAngle(angle + damageSteerBias);
}

// Cuts and limits act on the drive alone; engine braking is subtracted after them, so it still
// slows a wheel whose drive was stopped. With no drive, 60 km/h and 120 N·m of engine braking, the
// collider gets -120.
void Vekt_WheelCollider::MotorTorque(engine::WheelCollider& collider) {
    const bool forwards = motorTorque >= 0;
    float torque = motorTorque;
    // Reverse drive is not cut here. A sideways slip of 0.3 with a cut of 2 leaves 40 % of the
    // torque.
    if (forwards && cutTractionESP != 0) torque *= math::clamp01(1 - math::abs(SidewaysSlip()) * cutTractionESP);
    torque = TractionControlled(torque, forwards);
    if (math::abs(torque) < 1 || (forwards && (CheckOvertorque() || wheelRPM2Speed < -kRunawaySpeed))) torque = 0;
    if (math::abs(wheelRPM2Speed) > kLeastEngineBrakingSpeed)
        torque -= engineBrakeTorqueNm * math::sign(wheelRPM2Speed);

    collider.setMotorTorque(torque);
    motorTorque = cutTractionESP = cutTractionTCS = 0;
}

// Cuts only when the wheel already turns the way the torque drives it. A slip of 0.2 with a cut of
// 2 turns 500 N·m into 300.
float Vekt_WheelCollider::TractionControlled(float torque, bool forwards) {
    const float slip = math::abs(ForwardSlip());
    if (cutTractionTCS == 0 || slip <= kLeastSlipToCut || (WheelRPM() >= 0) != forwards) return torque;
    return torque * math::clamp01(1 - slip * cutTractionTCS);
}

// True means that forward drive must stop. A missing car counts as a reason to stop, but a missing
// gearbox or a gear outside the table only means no limit by gear. With a target of 100 km/h the
// drive ends above 102.
bool Vekt_WheelCollider::CheckOvertorque() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !car->engineRunning || car->absoluteSpeed() > car->maximumSpeed) return true;
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    if (!gearbox) return false;
    const std::vector<float>& targets = gearbox->TargetSpeeds();
    const int gear = gearbox->currentGear;
    return gear >= 0 && gear < int(targets.size()) && math::abs(wheelRPM2Speed) > targets[gear] * GEAR_SPEED_TOLERANCE;
}

// A cut of 0.5 halves the torque, and 1 or more releases the brake. What is left below 5 N·m is
// dropped.
void Vekt_WheelCollider::BrakeTorque(engine::WheelCollider& collider) {
    const float torque = brakeTorque * math::clamp01(1 - cutBrakeABS);
    collider.setBrakeTorque(torque < MIN_TORQUE_THRESHOLD ? 0 : torque);
    brakeTorque = cutBrakeABS = 0;
}

// toeErrorApplied allows one more write after the bias returns to 0, which sets the wheel
// straight; from then on the angle is left alone.
void Vekt_WheelCollider::DamageToeError(engine::WheelCollider& collider) {
    if (connectedAxle && connectedAxle->isSteer) return; // The steering adds it.
    if (damageSteerBias != 0 || toeErrorApplied) collider.setSteerAngle(damageSteerBias);
    toeErrorApplied = damageSteerBias != 0;
}

void Vekt_WheelCollider::SetFrictionCurvesForward(float extremumSlip, float extremumValue, float asymptoteSlip,
                                                  float asymptoteValue) {
    if (const auto collider = WheelCollider())
        collider->setForwardFriction(
            reshaped(collider->forwardFriction(), extremumSlip, extremumValue, asymptoteSlip, asymptoteValue));
}

void Vekt_WheelCollider::SetFrictionCurvesSideways(float extremumSlip, float extremumValue, float asymptoteSlip,
                                                   float asymptoteValue) {
    if (const auto collider = WheelCollider())
        collider->setSidewaysFriction(
            reshaped(collider->sidewaysFriction(), extremumSlip, extremumValue, asymptoteSlip, asymptoteValue));
}

void Vekt_WheelCollider::SetSuspension(float spring, float damper, float distance) {
    SetSuspensionForces(spring, damper);
    if (const auto collider = WheelCollider()) collider->setTravel(distance);
}

// The target position is carried over, so only the two forces change.
void Vekt_WheelCollider::SetSuspensionForces(float spring, float damper) {
    if (const auto collider = WheelCollider())
        collider->setSuspension({spring, damper, collider->suspension().targetPosition});
}

void Vekt_WheelCollider::TakeMassFromBody() {
    const Ref<RigidBody> body = getInParent<RigidBody>(Inactive::Include);
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    if (body && WheelCollider() && settings && settings->useFixedWheelColliders)
        _wheelCollider->setMass(body->mass() / WHEEL_MASS_DIVIDER);
}

void Vekt_WheelCollider::CreatePivot() {
    // The flag is set only if there is a model, because the exchange is not reached without one.
    if (!wheelModel || std::exchange(m_hasPivot, true)) return;
    const Ref<Transform> pivot = SceneObject::create("Pivot_" + wheelModel->name(), wheelModel->parent())->transform();
    const std::optional<Bounds> drawn = Vekt_GetBounds::GetBounds(*wheelModel);
    pivot->setPose(drawn ? drawn->center : wheelModel->position(), transform()->rotation());
    wheelModel->setParent(pivot);
    // From here on wheelModel means the pivot, so posing, hiding and cloning act on the pivot and
    // the model below it.
    wheelModel = pivot;
}

void Vekt_WheelCollider::AlignModel() {
    const bool attached = IsAttached();
    // Losing a wheel only disables its collider; this line is what hides the original model, and
    // shows it again later.
    wheelModel->object()->setActive(attached);
    if (!attached) return;

    // 100 rpm over 0.02 s adds 12 degrees. Wrapping at 360 keeps the angle small enough to stay
    // precise.
    wheelRotation = math::repeat(wheelRotation + WheelRPM() * RPM_TO_DEGREES_MULTIPLIER * Time::delta(), 360);
    const Quat mount = transform()->rotation();
    const float side = IsOnTheLeft() ? -1 : 1;
    // Swings once in each turn of the wheel, and grows as the tyre empties.
    const float wobble =
        deflated && deflationWobble > 0 ? deflationT * deflationWobble * math::sinDeg(wheelRotation) : 0;
    const Quat lean =
        Quat::angleAxis(side * caster, Vec3::right()) * Quat::angleAxis(side * camber + wobble, Vec3::forward());
    // The lean stands to the left of the spin, so camber and caster keep their direction while the
    // wheel turns. The offset is subtracted with the sign of the side, which moves both sides
    // inwards.
    wheelModel->setPose(_wheelCollider->worldPose().position - mount.right() * (side * offset),
                        mount * lean * Quat::euler(wheelRotation, _wheelCollider->steerAngle(), 0));
}

void Vekt_WheelCollider::Reset() {
    constexpr float kTargetPosition = 0.4f;
    const Ref<engine::WheelCollider> collider = WheelCollider();
    if (!collider) return;
    TakeMassFromBody();
    collider->setForceHeight(WHEEL_FORCE_APP_POINT_DISTANCE);
    collider->setTravel(WHEEL_SUSPENSION_DISTANCE);
    collider->setSuspension({WHEEL_SPRING_VALUE, WHEEL_DAMPER_VALUE, kTargetPosition});
    // Only the extremum slips are replaced; the rest of each curve stays as it was.
    FrictionCurve forward = collider->forwardFriction(), sideways = collider->sidewaysFriction();
    forward.extremumSlip = FORWARD_FRICTION_EXTREMUM_SLIP;
    sideways.extremumSlip = SIDEWAYS_FRICTION_EXTREMUM_SLIP;
    collider->setForwardFriction(forward);
    collider->setSidewaysFriction(sideways);
}

void Vekt_WheelCollider::AlignWheel() {
    constexpr float kMillimetre = 0.001f;
    const Ref<engine::WheelCollider> collider = WheelCollider();
    if (!collider || !wheelModel) return;
    // The collider sits half its travel above the model's centre: 0.2 m of travel lifts it by 0.1
    // m.
    const float lift = math::clamp(collider->travel(), kMillimetre, 1) / 2;
    const Vec3 mount = Vekt_GetBounds::GetBoundsCenter(*wheelModel) + transform()->up() * lift;
    if (distance(mount, transform()->position()) >= kMillimetre) transform()->setPosition(mount);

    const float scale = math::abs(transform()->worldScale().y);
    if (scale == 0) return;
    // The extent is in world units and the radius in local ones: an extent of 0.34 at a scale of
    // 0.5 needs a radius of 0.68.
    const float radius = Vekt_GetBounds::MaxBoundsExtent(*wheelModel) / scale;
    // Tiny differences are left alone, so fitting a wheel that already fits changes nothing.
    if (math::abs(radius - collider->radius()) >= kMillimetre / 2) collider->setRadius(radius);
}
