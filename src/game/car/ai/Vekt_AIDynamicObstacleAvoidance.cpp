/*
 * Steers and brakes an AI car around obstacles by rating, at intervals, the threats near it. A
 * physics step that completes the interval refills the watch list from an overlap query, unless
 * automatic detection is off, and then runs one evaluation. That evaluation rates the listed
 * colliders for collision risk and separately looks for the nearest one ahead. The highest risk
 * decides how strongly to react, the nearest obstacle which way to steer. The results stay in the
 * public fields until the next evaluation, and without a rigid body from the car controller no
 * evaluation runs.
 */
#include "game/car/ai/Vekt_AIDynamicObstacleAvoidance.h"

#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/ai/PolylineWalk.h"

namespace {

using Avoidance = Vekt_AIDynamicObstacleAvoidance;

/// How far forward a direction must point for a thing to be watched, and to be steered around.
constexpr float kWatchedCosine = 0.2f, kAheadCosine = 0.1f;
constexpr float kSampleConeDegrees = 30;
// Seconds. Both boxes advance by this step in the trajectory check, whose horizon is not shorter
// than kLeastHorizon. At 20 m/s the car moves 0.8 m a step, well within its default footprint, so
// standing obstacles are not jumped over.
constexpr float kLeastHorizon = 3, kTrajectoryStep = 0.04f;
constexpr float kSafeRisk = 0.2f;
/// The speed from which danger no longer grows.
constexpr float kDangerousSpeed = 20;

/// 1 when two boxes share their centre, falling to 0 where the spheres around them just touch.
float closeness(const Bounds& a, const Bounds& b) {
    return 1 - math::clamp01(distance(a.center, b.center) / (a.extents.length() + b.extents.length()));
}

float volumeOf(Vec3 size) {
    return size.x * size.y * size.z;
}

// Boxes that share no volume get at most 0.8, falling with distance. An overlap starts at 0.7 and
// grows with the covered part of the car and with speed: half the car at 10 m/s gives 0.7 + 0.15 +
// 0.1 = 0.95.
float CalculateIntersectionRisk(const Bounds& car, const Bounds& obstacle, float speed) {
    // Negative sides are raised to zero first, or two of them would multiply into a positive
    // volume for boxes that lie apart.
    const float shared =
        volumeOf(maxEach(minEach(car.max(), obstacle.max()) - maxEach(car.min(), obstacle.min()), Vec3::zero()));
    if (shared <= 0) return 0.8f * closeness(car, obstacle);
    return math::clamp01(0.7f + 0.3f * shared / volumeOf(car.size()) + 0.2f * math::min(speed / kDangerousSpeed, 1));
}

// Time of the closest approach at constant velocities: 20 m straight ahead, closed at 10 m/s,
// gives 200 / 100 = 2 s. A pair that moves apart or keeps its distance gets the largest float,
// which also avoids dividing by zero.
float CalculateTimeToCollision(Vec3 offset, Vec3 closingVelocity) {
    const float closing = dot(closingVelocity, offset);
    return closing > 0 ? closing / closingVelocity.lengthSquared() : math::kMaxFloat;
}

// Under one second just risk and time count: risk 0.5 at 0.5 s gives 0.75. From there on speed can
// double the value and times beyond 5 s shrink it: risk 0.4 at 10 s and 10 m/s gives 0.5 * 0.4 *
// 1.5 = 0.3.
float CalculateAvoidanceUrgency(float risk, float timeToCollision, float speed) {
    if (risk <= 0.01f) return 0;
    if (timeToCollision < 1) return math::clamp01((2 - timeToCollision) * risk);
    return math::clamp01(math::min(5 / timeToCollision, 1) * risk * (1 + math::min(speed / kDangerousSpeed, 1)));
}

} // namespace

void Vekt_AIDynamicObstacleAvoidance::onCreate() {
    Vekt_Component::onCreate();
    agent = getInChildren<NavAgent>(Inactive::Include);
    if (CarController()) rb = CarController()->Rigid();
    if (dynamicObstacleLayers == 0)
        Log::warning(
            "Vekt: Dynamic Obstacle Layers is set to Nothing on '{}'. Obstacle avoidance will detect nothing - assign the layers your obstacles/vehicles use.",
            name());
}

void Vekt_AIDynamicObstacleAvoidance::onPhysicsStep() {
    updateTimer += Time::physicsStep();
    if (updateTimer < poolUpdateInterval || !rb) return;
    updateTimer = 0;
    if (autoDetectObstacles) DetectObstacles();
    CalculateAvoidanceInputs();
}

void Vekt_AIDynamicObstacleAvoidance::AddObstacle(Ref<Transform> obstacle) {
    if (!obstacle || std::ranges::count(possibleObstacles, obstacle) > 0) return;
    const Ref<Collider> collider = obstacle->get<Collider>();
    const bool isOwn = CarController() && obstacle->isChildOf(CarController()->transform());
    // An object without a collider is accepted here; CalculateAvoidanceInputs passes over it
    // later.
    if (!isOwn && !(collider && collider->isTrigger())) possibleObstacles.push_back(obstacle);
}

void Vekt_AIDynamicObstacleAvoidance::DetectObstacles() {
    const Probe around = Probe::sphere(rb->position(), detectionRadius);
    int found = 0;
    // A full buffer may have cut the result short, so it is doubled, from 32 to 64 for instance,
    // and the query repeated until there is room to spare. The larger buffer is kept for later
    // calls.
    while ((found = Physics::overlap(around, obstacleHitsBuffer, dynamicObstacleLayers, Triggers::Ignore)) ==
           int(obstacleHitsBuffer.size()))
        obstacleHitsBuffer.resize(2 * obstacleHitsBuffer.size());

    // Obstacles added by hand are dropped here too, unless the query finds them again.
    possibleObstacles.clear();
    for (const Ref<Collider>& collider : std::span(obstacleHitsBuffer).first(found)) {
        const Vec3 direction = (collider->transform()->position() - rb->position()).normalized();
        if (dot(direction, rb->rotation().forward()) > kWatchedCosine) AddObstacle(collider->transform());
    }
}

float Vekt_AIDynamicObstacleAvoidance::CalculateBrakingDeceleration() {
    // The lower limit keeps the stopping distance finite, since the caller divides by twice this
    // value. With no brake input the result is 2, which gives the longest distance.
    return math::clamp(CarController()->brakeInput_V * 1000 / rb->mass(), 2, 15);
}

void Vekt_AIDynamicObstacleAvoidance::CalculateAvoidanceInputs() {
    constexpr float kStoppingMargin = 1.2f, kGentleBrake = 0.3f;
    // Cleared before the early return, so that a car with nothing to avoid, or one almost
    // standing, stops acting on old results.
    steerInput = brakeInput = 0;
    risks.clear();
    highestRisk = {};
    const float speed = rb->velocity().length();
    if (possibleObstacles.empty() || speed < minSpeedThreshold) return;

    // Distance covered in the prediction time plus the braking distance with a margin. At 10 m/s
    // and a deceleration of 2 this is 10 + 25 * 1.2 = 40 m, which the default radius then cuts to
    // 10 m.
    const float stopping =
        speed * predictionTime + speed * speed / (2 * CalculateBrakingDeceleration()) * kStoppingMargin;
    const float reach = math::max(math::min(stopping, detectionRadius), emergencyBrakeDistance);
    std::optional<ObstacleAnalysis> nearest;
    for (const Ref<Transform>& watched : possibleObstacles) {
        const Ref<Collider> obstacle =
            watched && !watched->isChildOf(rb->transform()) ? watched->get<Collider>() : nullptr;
        if (!obstacle) continue;
        if (const RiskAssessment risk = AssessCollisionRisk(*obstacle); risk.collisionRisk > riskThreshold)
            risks.push_back(risk);
        // The nearest obstacle is sought whatever its risk, so it need not be the one that ends up
        // as highestRisk.
        const std::optional<ObstacleAnalysis> analysis = AnalyzeObstacle(*obstacle, reach);
        if (analysis && (!nearest || analysis->distance < nearest->distance)) nearest = analysis;
    }
    // max_element below may be dereferenced just because the list is not empty. An obstacle close
    // by causes no steering if no risk exceeded the threshold.
    if (risks.empty()) return;

    highestRisk = *std::ranges::max_element(risks, {}, &RiskAssessment::collisionRisk);
    if (nearest) steerInput = highestRisk.avoidanceUrgency * CalculateSteerInput(*nearest, reach);
    // Turns the emergency distance into a time: 2 m at 10 m/s is 0.2 s. In an emergency the brake
    // follows the risk in full; otherwise risk 0.8 with urgency 0.5 asks for 0.8 * 0.5 * 0.3 =
    // 0.12.
    const bool emergency = highestRisk.timeToCollision < emergencyBrakeDistance / speed;
    brakeInput = math::clamp01(highestRisk.collisionRisk * maxBrakeInput *
                               (emergency ? 1 : highestRisk.avoidanceUrgency * kGentleBrake));
}

// Keeps the higher of two forecasts: a sweep along straight lines over several seconds, and a
// comparison at predictionTime for which the car follows its navigation path. An obstacle without
// a rigid body counts as standing still.
Avoidance::RiskAssessment Vekt_AIDynamicObstacleAvoidance::AssessCollisionRisk(const Collider& obstacle) const {
    const Ref<RigidBody> body = obstacle.get<RigidBody>();
    const Vec3 velocity = body ? body->velocity() : Vec3::zero();
    const Vec3 position = obstacle.transform()->position();
    const Vec3 carLater = PredictAgentFuturePosition();
    const float speed = rb->velocity().length();

    const Bounds footprint = CreateVehicleBounds(carLater);
    Bounds obstacleLater = obstacle.bounds();
    obstacleLater.center += velocity * predictionTime;
    const bool meets = footprint.intersects(obstacleLater);
    float risk = CalculateTrajectoryRisk(obstacle, velocity);
    if (meets) risk = math::max(risk, CalculateIntersectionRisk(footprint, obstacleLater, speed));

    const float time = CalculateTimeToCollision(position - rb->position(), rb->velocity() - velocity);
    return {.collisionRisk = risk,
            .timeToCollision = time,
            .collisionPoint = GetClosestApproachPoint(carLater, position + velocity * predictionTime),
            .safeAvoidanceDirection = FindSafestDirection(position),
            .avoidanceUrgency = CalculateAvoidanceUrgency(risk, time, speed),
            .canSafelyPass = !meets && risk < kSafeRisk};
}

// Moves both boxes step by step and keeps the worst moment, early ones weighing more. With a 3 s
// horizon an overlap at 0.3 s rates 0.9 * 0.9 + 0.1 = 0.91, one near the horizon about 0.1. A near
// miss stays below 0.7.
float Vekt_AIDynamicObstacleAvoidance::CalculateTrajectoryRisk(const Collider& obstacle, Vec3 obstacleVelocity) const {
    const float horizon = math::max(predictionTime, kLeastHorizon);
    Bounds car = CreateVehicleBounds(rb->position());
    Bounds other(obstacle.transform()->position(), obstacle.bounds().size());
    const Vec3 carStride = rb->velocity() * kTrajectoryStep;
    float risk = 0;
    for (float time = kTrajectoryStep; time <= horizon; time += kTrajectoryStep) {
        car.center += carStride;
        other.center += obstacleVelocity * kTrajectoryStep;
        const float soon = 1 - time / horizon;
        risk = math::max(risk, car.intersects(other) ? 0.9f * soon + 0.1f : 0.7f * soon * closeness(car, other));
    }
    return risk;
}

// Compares right and left. Free distance counts less the more a side points at the obstacle. With
// the obstacle dead ahead the greater clearance decides, and a tie goes left.
Vec3 Vekt_AIDynamicObstacleAvoidance::FindSafestDirection(Vec3 obstaclePosition) const {
    const Vec3 towards = (obstaclePosition - rb->position()).normalized();
    const auto score = [&](Vec3 side) {
        return GetDirectionalClearance(side, detectionRadius) * (1 - math::max(dot(side, towards), 0));
    };
    const Vec3 right = rb->rotation().right();
    return score(right) > score(-right) ? right : -right;
}

float Vekt_AIDynamicObstacleAvoidance::GetDirectionalClearance(Vec3 direction, float reach) const {
    const std::optional<RayHit> hit = Physics::raycast(rb->position(), direction, reach, dynamicObstacleLayers);
    return hit ? hit->distance : reach;
}

// An axis-aligned box around the turned car. With the default sizes it is 2.5 by 4.5 m when the
// car faces along a world axis and about 4.95 m square at 45 degrees.
Bounds Vekt_AIDynamicObstacleAvoidance::CreateVehicleBounds(Vec3 position) const {
    constexpr float kHeight = 2;
    const Vec3 across = absEach(rb->rotation().right()) * (vehicleWidth + safetyMargin);
    const Vec3 along = absEach(rb->rotation().forward()) * (vehicleLength + safetyMargin);
    return {position, (across + along).withY(kHeight)};
}

Vec3 Vekt_AIDynamicObstacleAvoidance::PredictAgentFuturePosition() const {
    const Vec3 position = rb->position();
    if (!agent || !agent->hasPath() || agent->path().corners.size() < 2)
        return position + rb->velocity() * predictionTime;

    const std::span<const Vec3> corners = agent->path().corners;
    size_t next = 1;
    // Finds the path point nearest to the car and the corner after it; on a tie the earlier
    // segment stays. The walk starts there, so the forecast follows the path even when the car is
    // beside it.
    Vec3 start = closestOnSegment(position, corners[0], corners[1]);
    for (size_t i = 2; i < corners.size(); ++i) {
        const Vec3 point = closestOnSegment(position, corners[i - 1], corners[i]);
        if (distance(point, position) >= distance(start, position)) continue;
        start = point;
        next = i;
    }
    PolylineWalk walk(start, rb->velocity().length() * predictionTime);
    for (const Vec3& corner : corners.subspan(next))
        if (walk.arrivesOnWayTo(corner)) break;
    return walk.position();
}

std::optional<Avoidance::ObstacleAnalysis> Vekt_AIDynamicObstacleAvoidance::AnalyzeObstacle(const Collider& obstacle,
                                                                                            float reach) const {
    const Vec3 offset = obstacle.bounds().closestPoint(rb->position()) - rb->position();
    if (dot(rb->rotation().forward(), offset.normalized()) <= kAheadCosine || offset.length() > reach)
        return std::nullopt;
    const std::optional<Vec3> bulk = SampleObstacleBounds(obstacle, reach);
    if (!bulk) return std::nullopt;

    const Vec3 right = rb->rotation().right();
    // Turns away from the side where the obstacle has more weight; dead ahead means right. The
    // choice flips if that side has less than half the room of the other: 3 m against 10 m flips,
    // 6 m does not.
    const Vec3 away = dot(*bulk, right) > 0 ? -right : right;
    const bool cramped = GetDirectionalClearance(away, reach) < GetDirectionalClearance(-away, reach) / 2;
    return ObstacleAnalysis{offset.length(), cramped ? -away : away};
}

std::optional<Vec3> Vekt_AIDynamicObstacleAvoidance::SampleObstacleBounds(const Collider& obstacle, float reach) const {
    const Bounds box = obstacle.bounds();
    const Vec3 from = rb->position();
    // The grid points on one axis, from its lowest corner; only those within reach of the car along it can count,
    // so that a wall or a building costs no more than a crate.
    struct Axis {
        float low, cell;
        int first, last;
    };
    const auto axisOf = [&](int axis) {
        const int intervals = math::max(1, math::ceilToInt(box.size()[axis] / sampleSpacing));
        const float cell = box.size()[axis] / float(intervals);
        Axis line{box.min()[axis], cell, 0, intervals};
        // A box that is flat on this axis has no cell size to divide by and keeps its full range.
        if (cell > 0) {
            // With 1 m cells from 0 to 100, the car at 50 and a reach of 10, points 40 to 60
            // remain. For a box far out of reach last falls below first and the loops do not run.
            line.first = math::max(0, math::floorToInt((from[axis] - reach - line.low) / cell));
            line.last = math::min(intervals, math::ceilToInt((from[axis] + reach - line.low) / cell));
        }
        return line;
    };
    const Axis x = axisOf(0), y = axisOf(1), z = axisOf(2);

    std::optional<Vec3> bulk;
    for (int i = x.first; i <= x.last; ++i) {
        for (int j = y.first; j <= y.last; ++j) {
            for (int k = z.first; k <= z.last; ++k) {
                const Vec3 candidate{x.low + x.cell * float(i), y.low + y.cell * float(j), z.low + z.cell * float(k)};
                // The weight is 1 at 0.9 m and 0.1 at 9.9 m; the added 0.1 limits it for very
                // close hits.
                if (const std::optional<Vec3> offset = ProbeTowards(candidate, obstacle, reach))
                    bulk = bulk.value_or(Vec3::zero()) + offset->normalized() / (offset->length() + 0.1f);
            }
        }
    }
    return bulk;
}

/// From the car to what a ray meets on its way to a point of the obstacle.
std::optional<Vec3> Vekt_AIDynamicObstacleAvoidance::ProbeTowards(Vec3 candidate, const Collider& obstacle,
                                                                  float reach) const {
    constexpr float kOvershoot = 0.5f;
    const Vec3 offset = candidate - rb->position();
    const Vec3 ahead = rb->rotation().forward();
    if (offset.length() > reach || dot(offset.normalized(), ahead) <= kAheadCosine ||
        angle(offset, ahead) > kSampleConeDegrees)
        return std::nullopt;
    const std::optional<RayHit> hit =
        Physics::raycast(rb->position(), offset, offset.length() + kOvershoot, dynamicObstacleLayers);
    // Another object met before the point counts as part of the obstruction; one at or behind the
    // point does not.
    if (!hit || (hit->collider->transform() != obstacle.transform() && hit->distance >= offset.length()))
        return std::nullopt;
    return hit->point - rb->position();
}

float Vekt_AIDynamicObstacleAvoidance::CalculateSteerInput(const ObstacleAnalysis& analysis, float reach) const {
    // The exponent below 1 makes steering build up early: halfway into the reach gives about 0.62
    // instead of 0.5.
    const float proximity = std::pow(math::clamp01((reach - analysis.distance) / reach), 0.7f);
    const float lateral =
        math::clamp(dot(analysis.avoidanceDirection, rb->rotation().right()) * steerSensitivity, -1, 1);
    return math::clamp(proximity * lateral, -maxSteerInput, maxSteerInput);
}
