/*
 * Builds a traffic car and runs its life. The template step adds the body and torque curve,
 * creation adds helper objects and sounds, and waking or sleeping announces the car and resets it.
 * While awake, the frame update handles controls, navigation, looks and stuck checks, and the
 * physics step handles drivetrain and sensors; both work on the same fields.
 */
#include "game/vehicles/traffic/Qzt_CarController.h"

#include "engine/audio/SoundClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/traffic/Qzt_Lane.h"

namespace {

constexpr float kSubStepSpeed = 5;
constexpr int kSubStepsBelow = 6;
constexpr int kSubStepsAbove = 3;
constexpr float kHornVolume = 0.5f;
constexpr float kLongestShiftPause = 10;

} // namespace

void Qzt_CarController::ResetStatics() {
    OnTrafficSpawned.clear();
    OnTrafficDeSpawned.clear();
}

void Qzt_CarController::SetUpTemplate(float mass) {
    rigid = getOrAdd<RigidBody>();
    rigid->setMass(mass);
    rigid->setLinearDamping(0.01f);
    rigid->setAngularDamping(0.35f);
    rigid->setInterpolated(true);
    if (!COM) COM = SceneObject::create("COM", this)->transform();
    // With the default fields the curve passes through 100 N·m at 800 rpm, 200 at 4000 and about
    // 133 at 7000.
    if (autoGenerateEngineRPMCurve)
        engineTorqueCurve = Curve::smooth({{minEngineRPM, engineTorque / 2},
                                           {maxEngineTorqueAtRPM, engineTorque},
                                           {maxEngineRPM, engineTorque / 1.5f}});
}

Ref<RigidBody> Qzt_CarController::Rigid() {
    if (!rigid) rigid = get<RigidBody>();
    return rigid;
}

Ref<Qzt_Lane> Qzt_CarController::CurrentLane() const {
    return currentWaypoint ? currentWaypoint->connectedLane : nullptr;
}

Ref<Qzt_Lane> Qzt_CarController::NextLane() const {
    return nextWaypoint ? nextWaypoint->connectedLane : nullptr;
}

void Qzt_CarController::onCreate() {
    // The base class reaches the car through this field and its reset does nothing while it is
    // null, so it must be set before the first waking.
    carController = this;
    if (COM) Rigid()->setCenterOfMass(transform()->inverseTransformPoint(COM->position()));
    raycastDistanceOrg = raycastDistance;

    navigator = SceneObject::create("Navigator", this)->transform();
    navigatorPoint = SceneObject::create("NavigatorPoint", this)->transform();
    const Ref<SceneObject> projector = SceneObject::create("Projector", this);
    projector->setLayer(Physics::kIgnoreRaysLayer);
    projector->transform()->setLocalPosition({0, 0, bounds.front});
    // Doubling the right and upper extents takes the body to be symmetric: the defaults give a
    // scale of 2 across and 1 up.
    projector->transform()->setLocalScale({2 * bounds.right, 2 * bounds.up, 1});
    projection = projector->add<BoxCollider>();
    projection->setTrigger(true);

    engineSoundOnSource = NewSource(engineSoundOn, 0, true);
    engineSoundOffSource = NewSource(engineSoundOff, 0, true);
    hornSource = NewSource(horn, kHornVolume, false);

    if (std::ranges::any_of(wheels, [](const Wheel& wheel) { return bool(wheel.wheelCollider); }))
        Rigid()->setWheelSubSteps(kSubStepSpeed, kSubStepsBelow, kSubStepsAbove);
}

void Qzt_CarController::onEnable() {
    OnTrafficSpawned.raise(this);
    // The offset is added at each waking, so a pooled car needs a fresh position before it wakes
    // again.
    transform()->translate(spawnPositionOffset, Space::World);
    if (!currentWaypoint) FindClosest();
    ResetVehicleOnEnable();
    if (!paints.empty()) PaintBody();
    outputEvent_OnEnable.raise(outputOnEnable);
}

void Qzt_CarController::onDisable() {
    OnTrafficDeSpawned.raise(this);
    ResetVehicleOnDisable();
    outputEvent_OnDisable.raise(outputOnDisable);
}

void Qzt_CarController::onUpdate() {
    SmoothInputs();
    Navigate();
    AjustarProjecao();
    AlignWheels();
    UpdateLights();
    OptimizeByDistance();
    UpdateSounds();
    Takeover();
    CheckCrashAndRoll();
    lastTimeShifted = math::clamp(lastTimeShifted - Time::delta(), 0, kLongestShiftPause);
}

void Qzt_CarController::onPhysicsStep() {
    // Measured first, because the choice of gear compares against it; 10 m/s becomes 36 km/h.
    currentSpeed = Rigid()->velocity().length() * kKmhPerMps;
    Throttle();
    Brake();
    Engine();
    Clutch();
    Gearbox();
    Steering();
    Raycasts();
    SideRaycasts();
    DriveWheels();
}

void Qzt_CarController::onContactBegin(const Contact& contact) {
    outputEvent_OnCollision.raise(outputOnCollision);
    // With `canCrash` on and the default threshold, a hit at 2.9 m/s only raises the event, while
    // one at 3 marks a crash. Each further hard hit restarts the countdown.
    if (!canCrash || contact.relativeVelocity.length() < crashImpact) return;
    crashed = true;
    m_disableAfterCrash = disableAfterCrash;
}

// A stopped routine runs no further, so the flags and the direction are put back here.
void Qzt_CarController::EndManoeuvres() {
    m_Shifting.stop();
    m_Reversing.stop();
    gearShiftingNow = ignoreInputs = false;
    direction = 1;
}
