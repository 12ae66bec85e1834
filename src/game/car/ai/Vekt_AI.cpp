/*
 * Drives a car by filling in a record of inputs on each physics step. The step updates the
 * destination of a navigation agent, turns the way ahead into steering and a target speed, and
 * turns the speed error into pedals. Stuck recovery and obstacle avoidance then have their say
 * before the record goes to the car's input. Enabling takes over the car's steering speed and
 * input shaping and disabling gives them back, so the two must stay paired.
 */
#include "game/car/ai/Vekt_AI.h"

#include "engine/navigation/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/ai/PolylineWalk.h"
#include "game/car/ai/Vekt_AIBrakeZone.h"
#include "game/car/ai/Vekt_AIDynamicObstacleAvoidance.h"
#include "game/car/ai/Vekt_AIWaypointsContainer.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/util/CarMath.h"

namespace {

constexpr float kSteerSpeed = 10;
constexpr float kSteeringLead = 0.5f; ///< It steers the car as that will be in so many seconds.
constexpr float kStraightRadius = 1000, kTightestRadius = 5;

constexpr float kMaxAggressiveness = 3;
constexpr float brakeFeedForwardFactor = 0.25f;
/// Lighter braking than this, or any below this speed, is left to the engine.
constexpr float kLeastBrake = 0.3f, kLeastBrakingSpeed = 25;

constexpr float kStuckSpeed = 2, kStuckThrottle = 0.3f, kStuckSeconds = 2, kBackOutSeconds = 1.5f;
constexpr float kLeastAvoidance = 0.1f, kAvoidanceGain = 2;

} // namespace

std::optional<float> Vekt_AI::CornerRadius(Vec3 a, Vec3 b, Vec3 c) {
    constexpr float kLeastSide = 0.1f, kLeastAngle = 0.01f;
    if (std::min({distance(a, b), distance(b, c), distance(a, c)}) <= kLeastSide) return std::nullopt;
    // The turning angle, not the one inside the corner: a straight turns by nothing, a hairpin by half a circle.
    const float turn = math::kPi - angle(a - b, c - b) * math::kDegToRad;
    if (turn <= kLeastAngle) return std::nullopt;
    // Treats a to b as the chord of an arc that turns by this angle. Sides of 10 m around a
    // right-angled corner give 10 / (2 * 0.707), about 7.1 m. The checks above keep the sine away
    // from zero on a straight.
    return distance(a, b) / (2 * std::sin(turn / 2));
}

Ref<NavAgent> Vekt_AI::Agent() {
    if (!_agent) _agent = getInChildren<NavAgent>(Inactive::Include);
    if (!_agent) {
        _agent = SceneObject::create("Agent", this)->add<NavAgent>();
        // An agent that was found is not configured here; onStart does that for either kind.
        ConfigureAgent(_agent);
    }
    _agent->object()->setActive(true);
    return _agent;
}

void Vekt_AI::ConfigureAgent(Ref<NavAgent> agent) {
    if (agent) agent->traits = {.radius = 1.2f, .height = 3, .speed = 60, .acceleration = 40, .turnRate = 720};
}

void Vekt_AI::Reload() {
    currentBrakeZone = nullptr;
    // An integral or error kept from before the reload would push the pedals on the next step.
    stuckTimer = pidIntegral = lastSpeedError = 0;
    stopNow = reverseNow = false;
}

void Vekt_AI::OnBehaviorChanged() {
    stopNow = reverseNow = false;
    if (FollowsWaypoints()) currentWaypointIndex = GetClosestWaypoint();
}

void Vekt_AI::onEnable() {
    Vekt_Component::onEnable();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    // Noted here so that the first physics step does not take the behaviour for a new one and
    // handle it twice.
    previousBehaviour = behaviour;
    OnBehaviorChanged();
    car->externalControl = true;
    if (!waypointsContainer) waypointsContainer = Find::first<Vekt_AIWaypointsContainer>(Inactive::Include);
    TakeOverSettings(*car);
}

void Vekt_AI::onDisable() {
    Vekt_Component::onDisable();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    car->externalControl = false;
    // Else the car keeps reading the AI's last record, and the player's input never reaches it.
    if (car->Inputs()) car->Inputs()->DisableOverrideInputs();
    RestoreSettings(*car);
}

Routine Vekt_AI::onStart() {
    ConfigureAgent(Agent());
    co_await physicsStep();
    if (_agent && !_agent->isOnMesh() && CarController())
        Log::warning(
            "Vekt: the agent of '{}' is not on a navigation mesh. Bake one, or move the car onto one; the AI stays stationary until then.",
            CarController()->name());
}

// Calling this twice without RestoreSettings in between would save the AI's own values as the
// car's.
void Vekt_AI::TakeOverSettings(Vekt_CarController& car) {
    defaultSteerSpeedOfAxle.clear();
    // A missing axle still gets an entry, because RestoreSettings matches the speeds to the axles
    // by index.
    for (const Ref<Vekt_Axle>& axle : car.AllAxles())
        defaultSteerSpeedOfAxle.push_back(axle ? std::exchange(axle->steerSpeed, kSteerSpeed) : 0);
    if (const Ref<Vekt_Input> input = car.Inputs())
        defaultInputStates = {
            std::exchange(input->autoReverse, false), std::exchange(input->inverseThrottleBrakeOnReverse, true),
            std::exchange(input->counterSteering, false), std::exchange(input->steeringLimiter, false)};
}

void Vekt_AI::RestoreSettings(Vekt_CarController& car) {
    const Vekt_CarController::AxleList& axles = car.AllAxles();
    for (size_t i = 0; i < std::min(axles.size(), defaultSteerSpeedOfAxle.size()); ++i)
        if (axles[i]) axles[i]->steerSpeed = defaultSteerSpeedOfAxle[i];
    const Ref<Vekt_Input> input = car.Inputs();
    // No states were saved if the car had no input at take-over, so there is nothing to give back.
    if (!input || !defaultInputStates) return;
    input->autoReverse = defaultInputStates->autoReverse;
    input->inverseThrottleBrakeOnReverse = defaultInputStates->inverseThrottleBrakeOnReverse;
    input->counterSteering = defaultInputStates->counterSteering;
    input->steeringLimiter = defaultInputStates->steeringLimiter;
}

void Vekt_AI::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !car->Rigid()) return;
    NavAgent& agent = *Agent();
    // Behaviour is a public field that can be written directly, so a change is noticed by
    // comparing it here.
    if (std::exchange(previousBehaviour, behaviour) != behaviour) OnBehaviorChanged();
    UpdateDestination(*car, agent);
    // The agent is moved to the car, not the car to the agent: it serves to plan the path, and the
    // inputs do the driving.
    agent.setPosition(transform()->position());
    ComputeControls(*car, agent);
    // This must follow ComputeControls, whose throttle it reads, and precede the avoidance, which
    // reads the stuck timer.
    if (checkStuck) HandleStuckVehicle(*car);
    ApplyObstacleAvoidance();
    if (car->Inputs()) car->Inputs()->OverrideInputs(inputs);
}

bool Vekt_AI::FollowsWaypoints() const {
    return behaviour == BehaviourType::FollowWaypoints || behaviour == BehaviourType::RaceWaypoints;
}

int Vekt_AI::WaypointCount() const {
    return waypointsContainer ? int(waypointsContainer->waypoints.size()) : 0;
}

std::optional<Vec3> Vekt_AI::WaypointPosition(int index) const {
    // The route must have at least one waypoint, or this divides by zero. A negative index counts
    // as 0.
    const Ref<Vekt_Waypoint>& waypoint = waypointsContainer->waypoints[math::max(index, 0) % WaypointCount()];
    return waypoint ? std::optional(waypoint->transform()->position()) : std::nullopt;
}

void Vekt_AI::UpdateDestination(const Vekt_CarController& car, NavAgent& agent) {
    const Vec3 position = car.transform()->position();
    if (FollowsWaypoints()) {
        if (WaypointCount() == 0) return;
        AdvanceWaypoint(position);
        if (behaviour == BehaviourType::RaceWaypoints)
            agent.setDestination(GetWaypointLookAheadPoint(raceLookAhead));
        else if (const std::optional<Vec3> next = WaypointPosition(currentWaypointIndex))
            agent.setDestination(*next);
    } else if (target && behaviour == BehaviourType::FollowTarget) {
        // With the default distance of 5 m, the goal is 5 m behind the target and the car stops
        // within 5 m of that goal. stopNow is worked out afresh on each step, so the car sets off
        // again when the target pulls away.
        const Vec3 behind = target->position() - target->forward() * followTargetDistance;
        agent.setDestination(behind);
        stopNow = distance(position, behind) < followTargetDistance;
    } else if (target) {
        const Ref<RigidBody> body = target->get<RigidBody>();
        // Seconds needed to reach the target at the agent's speed, used to aim where the target
        // will be. At 30 m and a speed of 60 the lead is 0.5 s, so a target doing 20 m/s is met 10
        // m further on. One without a body is aimed at where it stands.
        const float catchUp =
            agent.traits.speed > 0 ? distance(transform()->position(), target->position()) / agent.traits.speed : 0;
        agent.setDestination(target->position() +
                             (body ? body->velocity() : Vec3::zero()) * math::clamp(catchUp, 0, chasePredictionTime));
    }
}

/// At most one lap, in case every waypoint is within reach.
void Vekt_AI::AdvanceWaypoint(Vec3 position) {
    const int count = WaypointCount();
    for (int passed = 0; passed < count; ++passed) {
        const std::optional<Vec3> next = WaypointPosition(currentWaypointIndex);
        // A destroyed waypoint has no position and is passed over as if reached.
        if (next && distance(position, *next) >= waypointReachThreshold) return;
        if (stopAtEnd && currentWaypointIndex >= count - 1) return Stop();
        currentWaypointIndex = (currentWaypointIndex + 1) % count;
    }
}

int Vekt_AI::GetClosestWaypoint() {
    if (!CarController()) return 0;
    const Ref<Transform> car = CarController()->transform();
    int closest = 0;
    std::pair best{true, math::kInfinity}; // Any waypoint ahead beats every one behind.
    for (int index = 0; index < WaypointCount(); ++index) {
        const std::optional<Vec3> point = WaypointPosition(index);
        if (!point) continue;
        const Vec3 offset = *point - car->position();
        // Pairs compare the flag first, and false sorts before true: a point 80 m ahead beats one
        // 5 m behind.
        const std::pair rank{dot(car->forward(), offset) <= 0, offset.length()};
        if (rank >= best) continue;
        best = rank;
        closest = index;
    }
    return closest;
}

Vec3 Vekt_AI::GetWaypointLookAheadPoint(float reach) {
    const Ref<Transform> car = CarController()->transform();
    if (WaypointCount() == 0) return car->position() + car->forward() * reach;
    PolylineWalk walk(car->position(), reach);
    // Counting up to and including the waypoint count comes back to the first one, which closes
    // the lap. If the reach is longer than that, the walk ends there.
    for (int step = 0; step <= WaypointCount(); ++step) {
        const std::optional<Vec3> next = WaypointPosition(currentWaypointIndex + step);
        if (next && walk.arrivesOnWayTo(*next)) break;
    }
    return walk.position();
}

std::span<const Vec3> Vekt_AI::PathCorners() {
    if (!Agent()->hasPath()) return {};
    return _agent->path().corners;
}

Vec3 Vekt_AI::GetPathLookAheadPoint(float reach) {
    const std::span<const Vec3> corners = PathCorners();
    const Ref<Transform> car = CarController()->transform();
    if (corners.size() < 2) return car->position() + car->forward() * reach;
    PolylineWalk walk(corners[0], reach);
    for (const Vec3& corner : corners.subspan(1))
        if (walk.arrivesOnWayTo(corner)) break;
    return walk.position();
}

Vec3 Vekt_AI::GetSteeringLookAheadPoint(float reach) {
    // On a route the steering follows the waypoints themselves. The agent's path still matters
    // there, as it supplies the corners for the target speed, and without one the car stops.
    return FollowsWaypoints() ? GetWaypointLookAheadPoint(reach) : GetPathLookAheadPoint(reach);
}

float Vekt_AI::GetTightestRadiusAhead(float scanDistance) {
    const std::span<const Vec3> corners = PathCorners();
    float tightest = math::kInfinity, walked = 0;
    // The first and last points have no corner, since a radius needs a neighbour on both sides.
    // walked is the distance along the path to corner i.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        walked += distance(corners[i - 1], corners[i]);
        if (walked > scanDistance) break;
        tightest =
            math::min(tightest, CornerRadius(corners[i - 1], corners[i], corners[i + 1]).value_or(math::kInfinity));
    }
    return std::isinf(tightest) ? kStraightRadius : math::max(tightest, kTightestRadius);
}

// Assumes that velocity and spin stay as they are; the spin is converted from radians to the
// degrees that the rotation takes.
Pose Vekt_AI::PredictFutureState(float secondsAhead) {
    const RigidBody& body = *CarController()->Rigid();
    return {body.position() + body.velocity() * secondsAhead,
            body.rotation() * Quat::euler(body.angularVelocity() * (math::kRadToDeg * secondsAhead))};
}

void Vekt_AI::ComputeControls(const Vekt_CarController& car, NavAgent& agent) {
    // Without a path the car brakes instead of driving blind, and stopping wins over backing out.
    const bool stopping = stopNow || !agent.hasPath();
    if (stopping || reverseNow) {
        // While backing out, the held brake engages reverse. The clutch and nitrous are never the AI's.
        inputs.steerInput = inputs.throttleInput = inputs.handbrakeInput = 0;
        inputs.brakeInput = stopping ? maxBrake : 1;
        return;
    }
    const float speed = math::max(car.speed, 0);
    const float lookAhead = math::max(minLookAhead, lookAheadPerKph * speed);
    // In the frame of the predicted pose, x is to the side and z ahead. An aim 1 m to the side and
    // 10 m ahead is 0.1 radian off, which the default sensitivity of 3 turns into a steer of 0.3.
    const Vec3 aim = PredictFutureState(kSteeringLead).inverseTransformPoint(GetSteeringLookAheadPoint(lookAhead));
    inputs.steerInput = math::clamp(std::atan2(aim.x, aim.z) * steerSensitivity, -1, 1);
    inputs.handbrakeInput = 0;

    const bool racing = behaviour == BehaviourType::RaceWaypoints || behaviour == BehaviourType::ChaseTarget;
    const float radius = GetTightestRadiusAhead(racing ? raceLookAhead : lookAhead);
    // The speed at which grip can just hold the curve, the root of grip * gravity * radius. For 20
    // m, a grip of 1.1 and gravity of 9.81 that is 14.7 m/s, or 53 km/h.
    float targetSpeed = std::sqrt(roadGrip * carMath::kGravity * math::max(radius, 1)) * carMath::kMpsToKmh;
    // A zone can lower the speed for the corner but not raise it.
    if (currentBrakeZone) targetSpeed = math::min(targetSpeed, currentBrakeZone->targetSpeed);
    ComputePedals(speed, targetSpeed, angle(Vec3::forward(), aim));
}

void Vekt_AI::ComputePedals(float speed, float targetSpeed, float degreesOffCourse) {
    const float dt = Time::physicsStep();
    const float error = targetSpeed - speed;
    pidIntegral += error * dt;
    // The exchange hands back the last error for the slope and stores the new one for the next
    // step.
    const float demand = kp * error + ki * pidIntegral + kd * (error - std::exchange(lastSpeedError, error)) / dt;
    const float boldness = agressiveness / kMaxAggressiveness;
    // A bolder driver has a smaller divisor and so a firmer foot. At the default agressiveness of
    // 2 it is 16.7, and 20 km/h too slow gives 0.24 from kp alone.
    const float pedal = demand / math::lerp(30, 10, boldness);
    // The excess as a share of the limit, at most 1: 75 km/h where 50 is allowed gives 0.5.
    const auto excessOver = [speed](float limit) { return speed > limit ? math::min((speed - limit) / limit, 1) : 0; };

    // Pointing away from the aim also calls for braking, in full from 20 degrees for the most
    // timid driver and from 75 for the boldest.
    const float headingBrake = maxBrake * math::clamp01(degreesOffCourse / math::lerp(20, 75, boldness));
    // The strongest of the three reasons to brake counts; they are not added up.
    float brake =
        std::max({maxBrake * math::clamp01(-pedal), excessOver(targetSpeed) * brakeFeedForwardFactor, headingBrake});
    const bool braking = brake >= kLeastBrake && speed >= kLeastBrakingSpeed;
    float throttle = braking ? 0 : maxThrottle * math::clamp01(pedal);
    if (!braking) brake = 0;
    // Comes after the threshold test, so a zone brakes even when the demand is light or the car is
    // slow.
    if (currentBrakeZone && speed > currentBrakeZone->targetSpeed) {
        brake = math::max(brake, excessOver(currentBrakeZone->targetSpeed) * maxBrake);
        throttle = 0;
    }
    inputs.throttleInput = math::clamp01(speed >= kLeastBrakingSpeed ? throttle - brake : throttle);
    inputs.brakeInput = math::clamp01(brake);
}

void Vekt_AI::HandleStuckVehicle(const Vekt_CarController& car) {
    const bool pushingInVain = car.canControl && !reverseNow && car.direction == 1 &&
                               car.absoluteSpeed() < kStuckSpeed && inputs.throttleInput >= kStuckThrottle;
    // The seconds must be unbroken: one step that fails the test starts the count again.
    stuckTimer = pushingInVain ? stuckTimer + Time::physicsStep() : 0;
    if (stuckTimer <= kStuckSeconds) return;
    // From here reverseNow holds the timer at 0 while the car backs out, so a second recovery
    // cannot start on top of the first.
    stuckTimer = 0;
    startRoutine(RecoverFromStuck());
}

Routine Vekt_AI::RecoverFromStuck() {
    const Ref<Vekt_CarController> car = CarController();
    // TakeOverSettings turned this off. It is needed while reverseNow is set, because
    // ComputeControls then holds the brake to engage reverse.
    if (car->Inputs()) car->Inputs()->autoReverse = true;
    reverseNow = true;
    co_await seconds(kBackOutSeconds);
    reverseNow = false;
    if (!enabled()) co_return; // The car has its own settings back.
    if (car->Inputs()) car->Inputs()->autoReverse = false;
    if (car->Gearbox()) car->Gearbox()->ShiftToGear(0);
}

void Vekt_AI::ApplyObstacleAvoidance() {
    if (!obstacleAvoidance) obstacleAvoidance = get<Vekt_AIDynamicObstacleAvoidance>();
    if (!obstacleAvoidance || math::abs(obstacleAvoidance->steerInput) < kLeastAvoidance || stuckTimer >= kStuckSeconds)
        return;
    // Avoidance can add braking but not ease it. Its steering is added to the route's at double
    // strength, so 0.25 shifts the wheel by 0.5 before the clamp.
    inputs.brakeInput = math::max(inputs.brakeInput, obstacleAvoidance->brakeInput);
    inputs.steerInput = math::clamp(inputs.steerInput + kAvoidanceGain * obstacleAvoidance->steerInput, -1, 1);
}
